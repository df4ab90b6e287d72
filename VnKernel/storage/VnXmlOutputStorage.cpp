#include "storage/VnXmlOutputStorage.h"

#include "base/VnException.h"
#include "storage/VnTagTable.h"
#include "values/VnCode32.h"
#include "values/VnReal.h"

#include <QColor>
#include <QDateTime>
#include <QLocale>
#include <QXmlStreamWriter>

namespace {

constexpr uint16_t kNoElement = 0xFFFF;
constexpr uint16_t kIdAttribute = 70;

}  // namespace

VnXmlOutputStorage::VnXmlOutputStorage(const VnTagTable* tagTable, VnSerializeContext* context,
                                       QXmlStreamWriter* writer)
    : VnOutputStorage(tagTable, context), mWriter(writer)
{
}

VnXmlOutputStorage::VnXmlOutputStorage(VnOutputStorage* parent, QXmlStreamWriter* writer)
    : VnOutputStorage(parent), mWriter(writer)
{
}

VnXmlOutputStorage::~VnXmlOutputStorage() = default;

QString VnXmlOutputStorage::FormatExtension() const
{
    return QStringLiteral("xml");
}

bool VnXmlOutputStorage::IsBinary() const
{
    return false;
}

bool VnXmlOutputStorage::IsXml() const
{
    return true;
}

bool VnXmlOutputStorage::IsHeaderOpen() const
{
    return false;
}

void VnXmlOutputStorage::StartDocument(const QString& dtd, bool standalone, bool omitStandalone)
{
    if (omitStandalone)
        mWriter->writeStartDocument(QStringLiteral("1.0"));
    else
        mWriter->writeStartDocument(QStringLiteral("1.0"), standalone);
    if (!dtd.isEmpty())
        mWriter->writeDTD(dtd);
}

void VnXmlOutputStorage::FinishDocument()
{
    mWriter->writeEndDocument();
}

void VnXmlOutputStorage::WriteNamespace(const QString& namespaceUri, const QString& prefix)
{
    mWriter->writeNamespace(namespaceUri, prefix);
}

void VnXmlOutputStorage::WriteDefaultNamespace(const QString& namespaceUri)
{
    mWriter->writeDefaultNamespace(namespaceUri);
}

QString VnXmlOutputStorage::ElementNameOf(uint16_t element) const
{
    const QLatin1String name = TagTable()->NameText(element, VnTagTable::GlobalContext);
    // A nameless element would make the part unreadable: a defect of its writer.
    if (name.isEmpty())
        throw VnSystemException(
            VnSystemException::ClassMethodText(*this, "ElementName", QStringLiteral("No name for element %1").arg(element)));
    return name;
}

void VnXmlOutputStorage::OpenElementWithId(uint16_t element, uint32_t objectId, const QString& idPrefix)
{
    StartElementWithId(element, objectId, idPrefix);
}

void VnXmlOutputStorage::OpenElement(uint16_t element)
{
    StartElement(element);
}

void VnXmlOutputStorage::CloseElementHeader() {}

void VnXmlOutputStorage::StartElementWithId(uint16_t element, uint32_t objectId, const QString& idPrefix)
{
    StartElement(element);
    WriteIdAttribute(kIdAttribute, objectId, idPrefix);
}

void VnXmlOutputStorage::StartElement(uint16_t element)
{
    mWriter->writeStartElement(ElementNameOf(element));
    mCurrentElement = element;
}

void VnXmlOutputStorage::FinishElement()
{
    mCurrentElement = kNoElement;
    mWriter->writeEndElement();
}

void VnXmlOutputStorage::OpenEmptyElement(uint16_t element)
{
    mWriter->writeEmptyElement(ElementNameOf(element));
    mCurrentElement = element;
}

void VnXmlOutputStorage::CloseEmptyElement()
{
    mCurrentElement = kNoElement;
}

void VnXmlOutputStorage::WriteEmptyElement(uint16_t element)
{
    mWriter->writeEmptyElement(ElementNameOf(element));
}

void VnXmlOutputStorage::StartAttributeElement(uint16_t element)
{
    OpenEmptyElement(element);
}

void VnXmlOutputStorage::OpenAttributeElement(uint16_t element)
{
    OpenEmptyElement(element);
}

void VnXmlOutputStorage::FinishAttributeElement()
{
    mCurrentElement = kNoElement;
}

void VnXmlOutputStorage::WriteAttributeText(uint16_t id, const QString& text)
{
    const QLatin1String name = TagTable()->NameText(id, mCurrentElement);
    if (name.isEmpty())
        throw VnSystemException(VnSystemException::ClassMethodText(
            *this, "WriteAttribute",
            QStringLiteral("No name for attribute %1 of element %2").arg(id).arg(mCurrentElement)));
    mWriter->writeAttribute(name, text);
}

QString VnXmlOutputStorage::LogicalText(int32_t value)
{
    switch (value) {
    case 0:
        return QStringLiteral("false");
    case 1:
        return QStringLiteral("true");
    case VnCode32::Empty:
        return QString();
    default:
        return QStringLiteral("?");
    }
}

QString VnXmlOutputStorage::IntegerText(int32_t value)
{
    switch (value) {
    case VnCode32::MinusInfinity:
        return QStringLiteral("-?");
    case VnCode32::PlusInfinity:
        return QStringLiteral("+?");
    case VnCode32::Error:
    case VnCode32::Invalid:
        return QStringLiteral("?");
    case VnCode32::Empty:
        return QString();
    default:
        return QString::number(value);
    }
}

QString VnXmlOutputStorage::RealText(double value)
{
    if (VnReal::IsSpecial(value)) {
        const uint64_t bits = VnReal::Bits(value);
        if (bits == VnReal::MinusInfinityBits)
            return QStringLiteral("-?");
        if (bits == VnReal::PlusInfinityBits)
            return QStringLiteral("+?");
        return VnReal::IsEmpty(value) ? QString() : QStringLiteral("?");
    }
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString VnXmlOutputStorage::DateTimeText(const QDateTime& value)
{
    const QDateTime utc = value.toUTC();
    const QDate date = utc.date();
    const QTime time = utc.time();
    const QChar zero(QLatin1Char('0'));
    return QStringLiteral("%1-%2-%3T%4:%5:%6.%7Z")
        .arg(date.year(), 4, 10, zero)
        .arg(date.month(), 2, 10, zero)
        .arg(date.day(), 2, 10, zero)
        .arg(time.hour(), 2, 10, zero)
        .arg(time.minute(), 2, 10, zero)
        .arg(time.second(), 2, 10, zero)
        .arg(time.msec(), 3, 10, zero);
}

QString VnXmlOutputStorage::ColourText(const QColor& value)
{
    return QStringLiteral("%1").arg(value.rgba(), 8, 16, QLatin1Char('0'));
}

QString VnXmlOutputStorage::IdText(uint32_t objectId, const QString& idPrefix)
{
    return idPrefix + QLatin1Char('-') + QString::number(objectId);
}

QString VnXmlOutputStorage::IdRefsText(const QVector<uint32_t>& objectIds, const QString& idPrefix)
{
    QString text;
    for (uint32_t objectId : objectIds) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += IdText(objectId, idPrefix);
    }
    return text;
}

void VnXmlOutputStorage::WriteBoolAttribute(uint16_t id, bool value)
{
    WriteAttributeText(id, value ? QStringLiteral("true") : QStringLiteral("false"));
}

void VnXmlOutputStorage::WriteEnumAttribute(uint16_t id, uint16_t listId, uint16_t valueId)
{
    const QLatin1String name = TagTable()->NameText(valueId, listId);
    if (name.isEmpty())
        throw VnUserException(
            Vn::Kernel::ExceptionText("Element %1, Attribute %2, List value %3 has no text. Please report to Kelvaron.")
                .arg(TagTable()->ElementName(mCurrentElement), TagTable()->AttributeName(mCurrentElement, id),
                     QString::number(valueId)));
    WriteAttributeText(id, name);
}

void VnXmlOutputStorage::WriteLogicalAttribute(uint16_t id, int32_t value)
{
    WriteAttributeText(id, LogicalText(value));
}

void VnXmlOutputStorage::WriteInt8Attribute(uint16_t id, int8_t value)
{
    WriteAttributeText(id, QString::number(value));
}

void VnXmlOutputStorage::WriteInt16Attribute(uint16_t id, int16_t value)
{
    WriteAttributeText(id, QString::number(value));
}

void VnXmlOutputStorage::WriteInt32Attribute(uint16_t id, int32_t value)
{
    WriteAttributeText(id, QString::number(value));
}

void VnXmlOutputStorage::WriteInt64Attribute(uint16_t id, int64_t value)
{
    WriteAttributeText(id, QString::number(qlonglong(value)));
}

void VnXmlOutputStorage::WriteUInt8Attribute(uint16_t id, uint8_t value)
{
    WriteAttributeText(id, QString::number(value));
}

void VnXmlOutputStorage::WriteUInt16Attribute(uint16_t id, uint16_t value)
{
    WriteAttributeText(id, QString::number(value));
}

void VnXmlOutputStorage::WriteUInt32Attribute(uint16_t id, uint32_t value)
{
    WriteAttributeText(id, QString::number(value));
}

void VnXmlOutputStorage::WriteUInt64Attribute(uint16_t id, uint64_t value)
{
    WriteAttributeText(id, QString::number(qulonglong(value)));
}

void VnXmlOutputStorage::WriteIdAttribute(uint16_t id, uint32_t objectId, const QString& idPrefix)
{
    WriteAttributeText(id, IdText(objectId, idPrefix));
}

void VnXmlOutputStorage::WriteIdRefsAttribute(uint16_t id, const QVector<uint32_t>& objectIds,
                                              const QString& idPrefix)
{
    WriteAttributeText(id, IdRefsText(objectIds, idPrefix));
}

void VnXmlOutputStorage::WriteStringAttribute(uint16_t id, const QString& text)
{
    WriteAttributeText(id, text);
}

void VnXmlOutputStorage::WriteStringListAttribute(uint16_t id, const QStringList& texts)
{
    WriteAttributeText(id, JoinedTexts(texts));
}

void VnXmlOutputStorage::WriteIntegerAttribute(uint16_t id, int32_t value)
{
    WriteAttributeText(id, IntegerText(value));
}

void VnXmlOutputStorage::WriteEnumerationAttribute(uint16_t id, int32_t value)
{
    WriteAttributeText(id, IntegerText(value));
}

void VnXmlOutputStorage::WriteDoubleAttribute(uint16_t id, double value)
{
    WriteAttributeText(id, RealText(value));
}

void VnXmlOutputStorage::WriteRealAttribute(uint16_t id, double value)
{
    WriteAttributeText(id, RealText(value));
}

void VnXmlOutputStorage::WriteDateTimeAttribute(uint16_t id, const QDateTime& value)
{
    WriteAttributeText(id, DateTimeText(value));
}

void VnXmlOutputStorage::WriteColourAttribute(uint16_t id, const QColor& value)
{
    WriteAttributeText(id, ColourText(value));
}

void VnXmlOutputStorage::WriteBytesAttribute(uint16_t id, const QByteArray& value)
{
    WriteAttributeText(id, QString::fromLatin1(value.toBase64()));
}

void VnXmlOutputStorage::WriteTextAttribute(uint16_t id, const QString& text)
{
    WriteAttributeText(id, text);
}

void VnXmlOutputStorage::WriteBoolData(bool value)
{
    mWriter->writeCharacters(value ? QStringLiteral("true") : QStringLiteral("false"));
}

void VnXmlOutputStorage::WriteEnumData(uint16_t listId, uint16_t valueId)
{
    mWriter->writeCharacters(TagTable()->NameText(valueId, listId));
}

void VnXmlOutputStorage::WriteLogicalData(int32_t value)
{
    mWriter->writeCharacters(LogicalText(value));
}

void VnXmlOutputStorage::WriteInt8Data(int8_t value)
{
    mWriter->writeCharacters(QString::number(value));
}

void VnXmlOutputStorage::WriteInt16Data(int16_t value)
{
    mWriter->writeCharacters(QString::number(value));
}

void VnXmlOutputStorage::WriteInt32Data(int32_t value)
{
    mWriter->writeCharacters(QString::number(value));
}

void VnXmlOutputStorage::WriteInt64Data(int64_t value)
{
    mWriter->writeCharacters(QString::number(qlonglong(value)));
}

void VnXmlOutputStorage::WriteUInt8Data(uint8_t value)
{
    mWriter->writeCharacters(QString::number(value));
}

void VnXmlOutputStorage::WriteUInt16Data(uint16_t value)
{
    mWriter->writeCharacters(QString::number(value));
}

void VnXmlOutputStorage::WriteUInt32Data(uint32_t value)
{
    mWriter->writeCharacters(QString::number(value));
}

void VnXmlOutputStorage::WriteUInt64Data(uint64_t value)
{
    mWriter->writeCharacters(QString::number(qulonglong(value)));
}

void VnXmlOutputStorage::WriteIdData(uint32_t objectId, const QString& idPrefix)
{
    mWriter->writeCharacters(IdText(objectId, idPrefix));
}

void VnXmlOutputStorage::WriteIdRefsData(const QVector<uint32_t>& objectIds, const QString& idPrefix)
{
    mWriter->writeCharacters(IdRefsText(objectIds, idPrefix));
}

void VnXmlOutputStorage::WriteStringData(const QString& text)
{
    mWriter->writeCharacters(text);
}

void VnXmlOutputStorage::WriteTextData(const QString& text)
{
    mWriter->writeCharacters(text);
}

void VnXmlOutputStorage::WriteStringListData(const QStringList& texts)
{
    mWriter->writeCharacters(JoinedTexts(texts));
}

void VnXmlOutputStorage::WriteIntegerData(int32_t value)
{
    mWriter->writeCharacters(IntegerText(value));
}

void VnXmlOutputStorage::WriteEnumerationData(int32_t value)
{
    mWriter->writeCharacters(IntegerText(value));
}

void VnXmlOutputStorage::WriteDoubleData(double value)
{
    mWriter->writeCharacters(RealText(value));
}

void VnXmlOutputStorage::WriteRealData(double value)
{
    mWriter->writeCharacters(RealText(value));
}

void VnXmlOutputStorage::WriteDateTimeData(const QDateTime& value)
{
    mWriter->writeCharacters(DateTimeText(value));
}

void VnXmlOutputStorage::WriteColourData(const QColor& value)
{
    mWriter->writeCharacters(ColourText(value));
}

void VnXmlOutputStorage::WriteBytesData(const QByteArray& value)
{
    mWriter->writeCharacters(QString::fromLatin1(value.toBase64()));
}

void VnXmlOutputStorage::WriteCharactersData(const QString& text)
{
    mWriter->writeCharacters(text);
}
