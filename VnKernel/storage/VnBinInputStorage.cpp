#include "storage/VnBinInputStorage.h"

#include "base/VnException.h"
#include "storage/VnPackedNumber.h"
#include "storage/VnStoredValueParsing.h"
#include "values/VnCode32.h"

namespace {

[[noreturn]] void BinInputUnexpectedEnd(const char* what = "Unexpected end of data")
{
    throw VnUserException(Vn::Kernel::ExceptionText(what));
}

}  // namespace

VnBinInputStorage::VnBinInputStorage(VnTagTable& tags, VnBinRecordReader& reader, VnObjectIdTable& objects,
                                     VnDeserializeContext* context, void* loader, QStringList& warnings,
                                     int readVersion)
    : VnInputStorage(tags, objects, context, loader, warnings, readVersion), mReader(reader)
{
    Advance();
    ReadToken();
}

VnBinInputStorage::VnBinInputStorage(VnInputStorage& parent, VnBinRecordReader& reader)
    : VnInputStorage(parent), mReader(reader)
{
    SetFlag(parent.Flag());
    Advance();
    ReadToken();
}

VnBinInputStorage::~VnBinInputStorage() = default;

void VnBinInputStorage::Advance()
{
    mAhead = mReader.Next();
}

VnInputStorage::Token VnBinInputStorage::ReadToken()
{
    while (true) {
        switch (mAhead) {
        case VnBinRecordReader::BeginDocument:
            Advance();
            SetCurrentToken(BeginDocument);
            return BeginDocument;
        case VnBinRecordReader::EndDocument:
            if (mPending)
                break;
            SetCurrentToken(EndDocument);
            return EndDocument;
        case VnBinRecordReader::BeginElement:
            if (mPending)
                break;
            PushElement(mReader.ElementId(), mReader.Payload(), mReader.Position());
            mPending = true;
            Advance();
            continue;
        case VnBinRecordReader::Data:
            if (mPending)
                break;
            CurrentElement()->SetData(mReader.Payload(), ElementNode::BinaryData);
            CurrentElement()->SetReadPosition(0);
            Advance();
            SetCurrentToken(Data);
            return Data;
        case VnBinRecordReader::EndElement:
            if (mPending)
                break;
            PopElement();
            Advance();
            SetCurrentToken(EndElement);
            return EndElement;
        case VnBinRecordReader::EmptyElement:
            if (mPending)
                break;
            PushElement(mReader.ElementId(), mReader.Payload(), mReader.Position());
            mPending = true;
            // Its end is implied: the next record belongs to the parent again.
            mAhead = VnBinRecordReader::EndElement;
            continue;
        case VnBinRecordReader::Attribute:
            AddAttribute(mReader.Code(), mReader.Payload(), ValueNode::RawBinary);
            Advance();
            continue;
        default:
            Vn::Kernel::RaiseInvalidCase(__LINE__, __FILE__, "VnBinInputStorage::ReadToken");
        }
        mPending = false;
        SetCurrentToken(BeginElement);
        return BeginElement;
    }
}

VnInputStorage::ElementNode& VnBinInputStorage::InlineElement() const
{
    ElementNode* element = CurrentElement();
    if (!element)
        BinInputUnexpectedEnd();
    return *element;
}

uint8_t VnBinInputStorage::NextByte()
{
    ElementNode& element = InlineElement();
    const int position = element.ReadPosition();
    if (position >= element.Bytes().size())
        BinInputUnexpectedEnd();
    element.SetReadPosition(position + 1);
    return static_cast<uint8_t>(element.Bytes().at(position));
}

template <class T>
T VnBinInputStorage::NextPacked(VnUnpacked<T> (*decode)(const char*, int))
{
    ElementNode& element = InlineElement();
    const int position = element.ReadPosition();
    const QByteArray& bytes = element.Bytes();
    const VnUnpacked<T> value = decode(bytes.constData() + position, bytes.size() - position);
    element.SetReadPosition(position + value.size);
    return value.value;
}

QByteArray VnBinInputStorage::NextCounted()
{
    const uint32_t count = NextPacked(&VnPackedNumber::DecodeInlineUInt32);
    ElementNode& element = InlineElement();
    const int position = element.ReadPosition();
    if (count > uint32_t(element.Bytes().size() - position))
        BinInputUnexpectedEnd();
    element.SetReadPosition(position + int(count));
    return element.Bytes().mid(position, int(count));
}

template <class T>
T VnBinInputStorage::Remember(uint16_t id, T value)
{
    if (id >= FirstAttributeId && id <= LastAttributeId)
        RememberAttribute(id)->SetParsed(value);
    return value;
}

void VnBinInputStorage::RememberBytes(uint16_t id, const QByteArray& bytes)
{
    if (id >= FirstAttributeId && id <= LastAttributeId)
        AddAttribute(id, bytes, ValueNode::RawBinary);
}

bool VnBinInputStorage::ReadBool(uint16_t id)
{
    const uint8_t byte = NextByte();
    if (byte > 1)
        Vn::Kernel::StoredValue::RaiseInvalidValue(QString::number(byte), "bool");
    return Remember(id, byte == 1);
}

VnLogical VnBinInputStorage::ReadLogical(uint16_t id)
{
    const uint8_t byte = NextByte();
    switch (byte) {
    case 0:
    case 1:
        return Remember(id, VnLogical(byte));
    case 0xBF:
        return Remember(id, VnLogical(VnCode32::Error));
    case 0xE1:
        return Remember(id, VnLogical(VnCode32::Empty));
    default:
        Vn::Kernel::StoredValue::RaiseInvalidValue(QString::number(byte), "logical");
    }
}

int8_t VnBinInputStorage::ReadInt8(uint16_t id)
{
    return Remember(id, static_cast<int8_t>(NextByte()));
}

uint8_t VnBinInputStorage::ReadUInt8(uint16_t id)
{
    return Remember(id, NextByte());
}

int16_t VnBinInputStorage::ReadInt16(uint16_t id)
{
    return Remember(id, NextPacked(&VnPackedNumber::DecodeInlineInt16));
}

int32_t VnBinInputStorage::ReadInt32(uint16_t id)
{
    return Remember(id, NextPacked(&VnPackedNumber::DecodeInlineInt32));
}

int64_t VnBinInputStorage::ReadInt64(uint16_t id)
{
    return Remember(id, NextPacked(&VnPackedNumber::DecodeInlineInt64));
}

uint16_t VnBinInputStorage::ReadUInt16(uint16_t id)
{
    return Remember(id, NextPacked(&VnPackedNumber::DecodeInlineUInt16));
}

uint32_t VnBinInputStorage::ReadUInt32(uint16_t id)
{
    return Remember(id, NextPacked(&VnPackedNumber::DecodeInlineUInt32));
}

uint64_t VnBinInputStorage::ReadUInt64(uint16_t id)
{
    return Remember(id, NextPacked(&VnPackedNumber::DecodeInlineUInt64));
}

uint32_t VnBinInputStorage::ReadId(uint16_t id)
{
    return Remember(id, NextPacked(&VnPackedNumber::DecodeInlineUInt32));
}

VnInteger VnBinInputStorage::ReadInteger(uint16_t id)
{
    return Remember(id, VnInteger(NextPacked(&VnPackedNumber::DecodeInlineSpecialInt32)));
}

VnEnumeration VnBinInputStorage::ReadEnumeration(uint16_t id)
{
    return Remember(id, VnEnumeration(NextPacked(&VnPackedNumber::DecodeInlineSpecialInt32)));
}

uint16_t VnBinInputStorage::ReadEnum(uint16_t id, uint16_t)
{
    const int32_t value = NextPacked(&VnPackedNumber::DecodeInlineInt32);
    if (value < 0 || value > 0xFFFF)
        Vn::Kernel::StoredValue::RaiseInvalidValue(QString::number(value), "list");
    return Remember(id, static_cast<uint16_t>(value));
}

double VnBinInputStorage::ReadDouble(uint16_t id)
{
    return Remember(id, NextPacked(&VnPackedNumber::DecodeInlineDouble));
}

VnReal VnBinInputStorage::ReadReal(uint16_t id)
{
    return Remember(id, VnReal(NextPacked(&VnPackedNumber::DecodeInlineDouble)));
}

QDateTime VnBinInputStorage::ReadDateTime(uint16_t id)
{
    ElementNode& element = InlineElement();
    const int position = element.ReadPosition();
    if (element.Bytes().size() - position < 8)
        BinInputUnexpectedEnd("Unexpected end of header");
    const QByteArray bytes = element.Bytes().mid(position, 8);
    element.SetReadPosition(position + 8);
    const QDateTime value =
        Vn::Kernel::StoredValue::FromStored(Vn::Kernel::StoredValue::DateTimeBinary(bytes));
    RememberBytes(id, bytes);
    return value;
}

QColor VnBinInputStorage::ReadColour(uint16_t id)
{
    const uint32_t argb = NextPacked(&VnPackedNumber::DecodeInlineUInt32);
    RememberBytes(id, VnPackedNumber::EncodeWholeUInt(argb).ToByteArray());
    return QColor::fromRgba(argb);
}

QByteArray VnBinInputStorage::ReadBytes(uint16_t id)
{
    const QByteArray bytes = NextCounted();
    RememberBytes(id, bytes);
    return bytes;
}

QString VnBinInputStorage::ReadString(uint16_t id)
{
    return QString::fromUtf8(ReadBytes(id));
}

QString VnBinInputStorage::ReadBytesAsString(uint16_t id)
{
    return QString::fromUtf8(ReadBytes(id));
}

bool VnBinInputStorage::HasInlineValues() const
{
    const ElementNode* element = CurrentElement();
    return element && element->ReadPosition() < element->Bytes().size();
}

void VnBinInputStorage::SkipInlineValues()
{
    if (ElementNode* element = CurrentElement())
        element->SetReadPosition(element->Bytes().size());
}
