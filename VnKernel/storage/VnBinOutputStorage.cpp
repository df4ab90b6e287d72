#include "storage/VnBinOutputStorage.h"

#include "storage/VnPackedNumber.h"
#include "storage/VnStoredValueParsing.h"

#include <QColor>
#include <QDateTime>

#include <limits>

namespace {

// One byte inline; in whole form nothing for 0.
VnPackedBytes BinOneByte(uint8_t byte)
{
    VnPackedBytes bytes;
    bytes.Append(byte);
    return bytes;
}

VnPackedBytes BinWholeByte(uint8_t byte)
{
    VnPackedBytes bytes;
    if (byte != 0)
        bytes.Append(byte);
    return bytes;
}

}  // namespace

VnBinOutputStorage::VnBinOutputStorage(const VnTagTable* tagTable, VnSerializeContext* context,
                                       VnBinRecordWriter* writer)
    : VnOutputStorage(tagTable, context), mWriter(writer)
{
}

VnBinOutputStorage::VnBinOutputStorage(VnOutputStorage* parent, VnBinRecordWriter* writer)
    : VnOutputStorage(parent), mWriter(writer)
{
}

VnBinOutputStorage::~VnBinOutputStorage() = default;

QString VnBinOutputStorage::FormatExtension() const
{
    return QStringLiteral("bin");
}

bool VnBinOutputStorage::IsBinary() const
{
    return true;
}

bool VnBinOutputStorage::IsXml() const
{
    return false;
}

bool VnBinOutputStorage::IsHeaderOpen() const
{
    return mWriter->IsHeaderOpen();
}

void VnBinOutputStorage::StartDocument(const QString&, bool, bool)
{
    mWriter->WriteRecord(VnBinRecordWriter::BeginDocumentCode, VnPackedNumber::EncodeWholeInt32(1));
}

void VnBinOutputStorage::FinishDocument()
{
    mWriter->WriteRecord(VnBinRecordWriter::EndDocumentCode, nullptr, 0);
}

void VnBinOutputStorage::WriteNamespace(const QString&, const QString&) {}

void VnBinOutputStorage::WriteDefaultNamespace(const QString&) {}

void VnBinOutputStorage::OpenElementWithId(uint16_t element, uint32_t objectId, const QString&)
{
    mWriter->OpenHeader(VnBinRecordWriter::BeginElementCode, element);
    mWriter->WriteInline(VnPackedNumber::EncodeInlineUInt(objectId));
}

void VnBinOutputStorage::OpenElement(uint16_t element)
{
    mWriter->OpenHeader(VnBinRecordWriter::BeginElementCode, element);
}

void VnBinOutputStorage::CloseElementHeader()
{
    mWriter->CloseHeader();
}

void VnBinOutputStorage::StartElementWithId(uint16_t element, uint32_t objectId, const QString& idPrefix)
{
    OpenElementWithId(element, objectId, idPrefix);
    mWriter->CloseHeader();
}

void VnBinOutputStorage::StartElement(uint16_t element)
{
    OpenElement(element);
    mWriter->CloseHeader();
}

void VnBinOutputStorage::FinishElement()
{
    mWriter->WriteEndElement();
}

void VnBinOutputStorage::OpenEmptyElement(uint16_t element)
{
    mWriter->OpenHeader(VnBinRecordWriter::EmptyElementCode, element);
}

void VnBinOutputStorage::CloseEmptyElement()
{
    mWriter->CloseHeader();
}

void VnBinOutputStorage::WriteEmptyElement(uint16_t element)
{
    mWriter->WriteEmptyElement(element);
}

void VnBinOutputStorage::StartAttributeElement(uint16_t element)
{
    StartElement(element);
}

void VnBinOutputStorage::OpenAttributeElement(uint16_t element)
{
    OpenElement(element);
}

void VnBinOutputStorage::FinishAttributeElement()
{
    mWriter->WriteEndElement();
}

void VnBinOutputStorage::Put(uint16_t code, const VnPackedBytes& inlineForm, const VnPackedBytes& wholeForm)
{
    if (mWriter->IsHeaderOpen())
        mWriter->WriteInline(inlineForm);
    else
        mWriter->WriteRecord(code, wholeForm);
}

void VnBinOutputStorage::PutBytes(uint16_t code, const QByteArray& bytes)
{
    if (mWriter->IsHeaderOpen()) {
        mWriter->WriteInline(VnPackedNumber::EncodeInlineUInt(static_cast<uint32_t>(bytes.size())));
        mWriter->WriteInline(bytes.constData(), bytes.size());
    } else {
        mWriter->WriteRecord(code, bytes);
    }
}

void VnBinOutputStorage::PutIdRefs(uint16_t code, const QVector<uint32_t>& objectIds)
{
    QByteArray ids;
    for (uint32_t objectId : objectIds)
        VnPackedNumber::EncodeInlineUInt(objectId).AppendTo(ids);
    if (mWriter->IsHeaderOpen()) {
        mWriter->WriteInline(VnPackedNumber::EncodeInlineUInt(static_cast<uint32_t>(objectIds.size())));
        mWriter->WriteInline(ids.constData(), ids.size());
    } else {
        mWriter->WriteRecord(code, ids);
    }
}

QByteArray VnBinOutputStorage::DateTimeBytes(const QDateTime& value)
{
    Vn::Kernel::StoredValue::DateTime stored;
    Vn::Kernel::StoredValue::ToStored(value, stored);
    QByteArray bytes(8, 0);
    for (int k = 0; k < 4; ++k) {
        bytes[k] = static_cast<char>(static_cast<uint32_t>(stored.days) >> (8 * k));
        bytes[4 + k] = static_cast<char>(static_cast<uint32_t>(stored.milliseconds) >> (8 * k));
    }
    return bytes;
}

void VnBinOutputStorage::PutDateTime(uint16_t code, const QDateTime& value)
{
    const QByteArray bytes = DateTimeBytes(value);
    if (mWriter->IsHeaderOpen())
        mWriter->WriteInline(bytes.constData(), bytes.size());
    else
        mWriter->WriteRecord(code, bytes);
}

uint8_t VnBinOutputStorage::LogicalByte(int32_t value)
{
    switch (value) {
    case 0:
        return 0;
    case 1:
        return 1;
    case std::numeric_limits<int32_t>::min() + 1:
        return 0xE1;
    default:
        return 0xBF;
    }
}

void VnBinOutputStorage::WriteBoolAttribute(uint16_t id, bool value)
{
    Put(id, BinOneByte(value ? 1 : 0), BinWholeByte(value ? 1 : 0));
}

void VnBinOutputStorage::WriteEnumAttribute(uint16_t id, uint16_t /*listId*/, uint16_t valueId)
{
    Put(id, VnPackedNumber::EncodeInlineInt(valueId), VnPackedNumber::EncodeWholeInt32(valueId));
}

void VnBinOutputStorage::WriteLogicalAttribute(uint16_t id, int32_t value)
{
    Put(id, BinOneByte(LogicalByte(value)), BinWholeByte(LogicalByte(value)));
}

void VnBinOutputStorage::WriteInt8Attribute(uint16_t id, int8_t value)
{
    Put(id, BinOneByte(static_cast<uint8_t>(value)), BinWholeByte(static_cast<uint8_t>(value)));
}

void VnBinOutputStorage::WriteInt16Attribute(uint16_t id, int16_t value)
{
    Put(id, VnPackedNumber::EncodeInlineInt(value), VnPackedNumber::EncodeWholeInt16(value));
}

void VnBinOutputStorage::WriteInt32Attribute(uint16_t id, int32_t value)
{
    Put(id, VnPackedNumber::EncodeInlineInt(value), VnPackedNumber::EncodeWholeInt32(value));
}

void VnBinOutputStorage::WriteInt64Attribute(uint16_t id, int64_t value)
{
    Put(id, VnPackedNumber::EncodeInlineInt(value), VnPackedNumber::EncodeWholeInt64(value));
}

void VnBinOutputStorage::WriteUInt8Attribute(uint16_t id, uint8_t value)
{
    Put(id, BinOneByte(value), BinWholeByte(value));
}

void VnBinOutputStorage::WriteUInt16Attribute(uint16_t id, uint16_t value)
{
    Put(id, VnPackedNumber::EncodeInlineUInt(value), VnPackedNumber::EncodeWholeUInt(value));
}

void VnBinOutputStorage::WriteUInt32Attribute(uint16_t id, uint32_t value)
{
    Put(id, VnPackedNumber::EncodeInlineUInt(value), VnPackedNumber::EncodeWholeUInt(value));
}

void VnBinOutputStorage::WriteUInt64Attribute(uint16_t id, uint64_t value)
{
    Put(id, VnPackedNumber::EncodeInlineUInt(value), VnPackedNumber::EncodeWholeUInt(value));
}

void VnBinOutputStorage::WriteIdAttribute(uint16_t id, uint32_t objectId, const QString& /*idPrefix*/)
{
    Put(id, VnPackedNumber::EncodeInlineUInt(objectId), VnPackedNumber::EncodeWholeUInt(objectId));
}

void VnBinOutputStorage::WriteIdRefsAttribute(uint16_t id, const QVector<uint32_t>& objectIds, const QString& /*idPrefix*/)
{
    PutIdRefs(id, objectIds);
}

void VnBinOutputStorage::WriteStringAttribute(uint16_t id, const QString& text)
{
    PutBytes(id, text.toUtf8());
}

void VnBinOutputStorage::WriteStringListAttribute(uint16_t id, const QStringList& texts)
{
    PutBytes(id, JoinedTexts(texts).toUtf8());
}

void VnBinOutputStorage::WriteIntegerAttribute(uint16_t id, int32_t value)
{
    Put(id, VnPackedNumber::EncodeInlineSpecialInt32(value), VnPackedNumber::EncodeWholeSpecialInt32(value));
}

void VnBinOutputStorage::WriteEnumerationAttribute(uint16_t id, int32_t value)
{
    Put(id, VnPackedNumber::EncodeInlineSpecialInt32(value), VnPackedNumber::EncodeWholeSpecialInt32(value));
}

void VnBinOutputStorage::WriteDoubleAttribute(uint16_t id, double value)
{
    Put(id, VnPackedNumber::EncodeInlineDouble(value), VnPackedNumber::EncodeWholeDouble(value));
}

void VnBinOutputStorage::WriteRealAttribute(uint16_t id, double value)
{
    Put(id, VnPackedNumber::EncodeInlineDouble(value), VnPackedNumber::EncodeWholeDouble(value));
}

void VnBinOutputStorage::WriteDateTimeAttribute(uint16_t id, const QDateTime& value)
{
    PutDateTime(id, value);
}

void VnBinOutputStorage::WriteColourAttribute(uint16_t id, const QColor& value)
{
    Put(id, VnPackedNumber::EncodeInlineUInt(value.rgba()), VnPackedNumber::EncodeWholeUInt(value.rgba()));
}

void VnBinOutputStorage::WriteBytesAttribute(uint16_t id, const QByteArray& value)
{
    PutBytes(id, value);
}

void VnBinOutputStorage::WriteTextAttribute(uint16_t id, const QString& text)
{
    PutBytes(id, text.toUtf8());
}

void VnBinOutputStorage::WriteBoolData(bool value)
{
    Put(VnBinRecordWriter::DataCode, BinOneByte(value ? 1 : 0), BinWholeByte(value ? 1 : 0));
}

void VnBinOutputStorage::WriteEnumData(uint16_t /*listId*/, uint16_t valueId)
{
    Put(VnBinRecordWriter::DataCode, VnPackedNumber::EncodeInlineInt(valueId), VnPackedNumber::EncodeWholeInt32(valueId));
}

void VnBinOutputStorage::WriteLogicalData(int32_t value)
{
    Put(VnBinRecordWriter::DataCode, BinOneByte(LogicalByte(value)), BinWholeByte(LogicalByte(value)));
}

void VnBinOutputStorage::WriteInt8Data(int8_t value)
{
    Put(VnBinRecordWriter::DataCode, BinOneByte(static_cast<uint8_t>(value)), BinWholeByte(static_cast<uint8_t>(value)));
}

void VnBinOutputStorage::WriteInt16Data(int16_t value)
{
    Put(VnBinRecordWriter::DataCode, VnPackedNumber::EncodeInlineInt(value), VnPackedNumber::EncodeWholeInt16(value));
}

void VnBinOutputStorage::WriteInt32Data(int32_t value)
{
    Put(VnBinRecordWriter::DataCode, VnPackedNumber::EncodeInlineInt(value), VnPackedNumber::EncodeWholeInt32(value));
}

void VnBinOutputStorage::WriteInt64Data(int64_t value)
{
    Put(VnBinRecordWriter::DataCode, VnPackedNumber::EncodeInlineInt(value), VnPackedNumber::EncodeWholeInt64(value));
}

void VnBinOutputStorage::WriteUInt8Data(uint8_t value)
{
    Put(VnBinRecordWriter::DataCode, BinOneByte(value), BinWholeByte(value));
}

void VnBinOutputStorage::WriteUInt16Data(uint16_t value)
{
    Put(VnBinRecordWriter::DataCode, VnPackedNumber::EncodeInlineUInt(value), VnPackedNumber::EncodeWholeUInt(value));
}

void VnBinOutputStorage::WriteUInt32Data(uint32_t value)
{
    Put(VnBinRecordWriter::DataCode, VnPackedNumber::EncodeInlineUInt(value), VnPackedNumber::EncodeWholeUInt(value));
}

void VnBinOutputStorage::WriteUInt64Data(uint64_t value)
{
    Put(VnBinRecordWriter::DataCode, VnPackedNumber::EncodeInlineUInt(value), VnPackedNumber::EncodeWholeUInt(value));
}

void VnBinOutputStorage::WriteIdData(uint32_t objectId, const QString& /*idPrefix*/)
{
    Put(VnBinRecordWriter::DataCode, VnPackedNumber::EncodeInlineUInt(objectId), VnPackedNumber::EncodeWholeUInt(objectId));
}

void VnBinOutputStorage::WriteIdRefsData(const QVector<uint32_t>& objectIds, const QString& /*idPrefix*/)
{
    PutIdRefs(VnBinRecordWriter::DataCode, objectIds);
}

void VnBinOutputStorage::WriteStringData(const QString& text)
{
    PutBytes(VnBinRecordWriter::DataCode, text.toUtf8());
}

void VnBinOutputStorage::WriteStringListData(const QStringList& texts)
{
    PutBytes(VnBinRecordWriter::DataCode, JoinedTexts(texts).toUtf8());
}

void VnBinOutputStorage::WriteIntegerData(int32_t value)
{
    Put(VnBinRecordWriter::DataCode, VnPackedNumber::EncodeInlineSpecialInt32(value), VnPackedNumber::EncodeWholeSpecialInt32(value));
}

void VnBinOutputStorage::WriteEnumerationData(int32_t value)
{
    Put(VnBinRecordWriter::DataCode, VnPackedNumber::EncodeInlineSpecialInt32(value), VnPackedNumber::EncodeWholeSpecialInt32(value));
}

void VnBinOutputStorage::WriteDoubleData(double value)
{
    Put(VnBinRecordWriter::DataCode, VnPackedNumber::EncodeInlineDouble(value), VnPackedNumber::EncodeWholeDouble(value));
}

void VnBinOutputStorage::WriteRealData(double value)
{
    Put(VnBinRecordWriter::DataCode, VnPackedNumber::EncodeInlineDouble(value), VnPackedNumber::EncodeWholeDouble(value));
}

void VnBinOutputStorage::WriteDateTimeData(const QDateTime& value)
{
    PutDateTime(VnBinRecordWriter::DataCode, value);
}

void VnBinOutputStorage::WriteColourData(const QColor& value)
{
    Put(VnBinRecordWriter::DataCode, VnPackedNumber::EncodeInlineUInt(value.rgba()), VnPackedNumber::EncodeWholeUInt(value.rgba()));
}

void VnBinOutputStorage::WriteBytesData(const QByteArray& value)
{
    PutBytes(VnBinRecordWriter::DataCode, value);
}

void VnBinOutputStorage::WriteTextData(const QString& text)
{
    PutBytes(VnBinRecordWriter::DataCode, text.toUtf8());
}

void VnBinOutputStorage::WriteCharactersData(const QString& text)
{
    PutBytes(VnBinRecordWriter::DataCode, text.toUtf8());
}
