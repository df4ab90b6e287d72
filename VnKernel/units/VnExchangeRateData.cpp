#include "units/VnExchangeRateData.h"

#include "base/VnException.h"
#include "storage/VnInputStorage.h"
#include "storage/VnOutputStorage.h"
#include "storage/VnStoredValueParsing.h"
#include "undo/VnDataStreamHex.h"
#include "values/VnCalendarMath.h"
#include "values/VnReal.h"

#include <QDataStream>
#include <QTextStream>

namespace {

const QString kAggregation = QStringLiteral("Aggr");
const QString kAveraging = QStringLiteral("Avg");
const QString kUseMostCurrent = QStringLiteral("CurD");
const QString kDate = QStringLiteral("Date");
const QString kGeneration = QStringLiteral("Gen");
const QString kTrends = QStringLiteral("TTail");

}  // namespace

VnExchangeRateData::VnExchangeRateData() : Date(VnReal::Empty().value) {}

VnExchangeRateData::~VnExchangeRateData() = default;

QString VnExchangeRateData::Tag() const
{
    return QStringLiteral("VnExchangeRateData");
}

bool VnExchangeRateData::HasProperty(const QString& name) const
{
    return name == kAggregation || name == kAveraging || name == kUseMostCurrent || name == kDate ||
           name == kGeneration || name == kTrends;
}

void VnExchangeRateData::SetProperty(const QString& name, const QByteArray& value, VnDeserializeContext& context)
{
    if (name == kAggregation)
        Aggregation = VnDataStreamHex::ReadInt(value);
    else if (name == kAveraging)
        Averaging = VnDataStreamHex::ReadInt(value);
    else if (name == kUseMostCurrent)
        UseMostCurrent = VnDataStreamHex::ReadBool(value);
    else if (name == kDate)
        Date = VnDataStreamHex::ReadDouble(value);
    else if (name == kGeneration)
        Generation = VnDataStreamHex::ReadInt(value);
    else if (name == kTrends)
        Trends = TrendsFromBytes(value);
    else
        VnSerializable::SetProperty(name, value, context);
}

QString VnExchangeRateData::PropertyToString(const QString& name) const
{
    if (name == kAggregation)
        return VnDataStreamHex::ToHex(qint32(Aggregation));
    if (name == kAveraging)
        return VnDataStreamHex::ToHex(qint32(Averaging));
    if (name == kUseMostCurrent)
        return VnDataStreamHex::ToHex(UseMostCurrent);
    if (name == kDate)
        return VnDataStreamHex::ToHex(Date);
    if (name == kGeneration)
        return VnDataStreamHex::ToHex(qint32(Generation));
    if (name == kTrends)
        return VnDataStreamHex::BytesToHex(TrendBytes(Trends));
    return VnSerializable::PropertyToString(name);
}

void VnExchangeRateData::WriteAttributes(QTextStream& stream)
{
    for (const QString* name : {&kAggregation, &kAveraging, &kUseMostCurrent, &kDate, &kGeneration, &kTrends})
        WriteXmlAttribute(*name, PropertyToString(*name), stream);
}

bool VnExchangeRateData::HasChildren() const
{
    return false;
}

bool VnExchangeRateData::HasContents() const
{
    return false;
}

QByteArray VnExchangeRateData::TrendBytes(const QMap<QString, double>& trends)
{
    return VnDataStreamHex::ToBytes(trends);
}

QMap<QString, double> VnExchangeRateData::TrendsFromBytes(const QByteArray& bytes)
{
    QDataStream stream(bytes);
    quint32 count = 0;
    stream >> count;
    QMap<QString, double> trends;
    // A count beyond the pairs present ends at the first short read, which empties the map.
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        QString key;
        double value = 0;
        stream >> key >> value;
        if (stream.status() == QDataStream::Ok)
            trends.insert(key, value);
    }
    if (stream.status() != QDataStream::Ok)
        trends.clear();
    return trends;
}

void VnExchangeRateData::Store(VnOutputStorage& storage) const
{
    const VnExchangeRateData defaults;
    const bool allDefault = Aggregation == defaults.Aggregation && Averaging == defaults.Averaging &&
                            UseMostCurrent == defaults.UseMostCurrent && Generation == defaults.Generation &&
                            VnReal::IsEmpty(Date) && Trends.isEmpty();
    if (allDefault)
        return;
    storage.StartElement(SettingsElementId);
    storage.WriteEnumAttribute(AggregationMethodId, AggregationMethodListId, uint16_t(Aggregation),
                               uint16_t(defaults.Aggregation));
    storage.WriteEnumAttribute(AveragingTimeId, AveragingTimeListId, uint16_t(Averaging), uint16_t(defaults.Averaging));
    storage.WriteBoolAttribute(UseCurrentDateId, UseMostCurrent, defaults.UseMostCurrent);
    const QDate day = VnReal::IsEmpty(Date) ? QDate() : VnCalendarMath::DateFromTime(Date);
    if (day.isValid())
        storage.WriteDateTimeAttribute(DateId, QDateTime(day, QTime(0, 0), Qt::UTC));
    storage.WriteEnumAttribute(DimensionId, GenerationListId, uint16_t(Generation), uint16_t(defaults.Generation));
    for (auto it = Trends.cbegin(); it != Trends.cend(); ++it) {
        if (it.value() == 0.0)
            continue;
        storage.StartElement(TrendElementId);
        storage.WriteStringAttribute(CurrencyCodeId, it.key());
        storage.WriteRealData(it.value());
        storage.FinishElement();
    }
    storage.FinishElement();
}

void VnExchangeRateData::Load(VnInputStorage& storage)
{
    const uint16_t element = storage.CurrentElementId();
    for (uint16_t id = VnInputStorage::FirstAttributeId; id <= VnInputStorage::LastAttributeId; ++id)
        if ((id < AggregationMethodId || id > DimensionId) && storage.FindAttribute(id))
            storage.UnexpectedAttribute(element, id);
    Aggregation = storage.ReadEnumAttribute(AggregationMethodId, AggregationMethodListId, 0, 3, uint16_t(Aggregation));
    Averaging = storage.ReadEnumAttribute(AveragingTimeId, AveragingTimeListId, 0, 4, uint16_t(Averaging));
    UseMostCurrent = storage.ReadBoolAttribute(UseCurrentDateId, UseMostCurrent);
    if (storage.FindAttribute(DateId)) {
        const QDateTime stored = storage.ReadDateTimeAttribute(DateId, QDateTime());
        Date = VnCalendarMath::MakeTime(stored.toUTC());
    }
    Generation = storage.ReadEnumAttribute(DimensionId, GenerationListId, 0, 1, uint16_t(Generation));
    storage.ReadChildElements([&](uint16_t child) {
        if (child != TrendElementId)
            return false;
        LoadTrendTail(storage);
        return true;
    });
}

void VnExchangeRateData::LoadTrendTail(VnInputStorage& storage)
{
    const QString code = storage.ReadStringRequired(CurrencyCodeId);
    // The XML form writes the empty real as no data at all.
    double value = VnReal::Empty().value;
    for (;;) {
        switch (storage.ReadToken()) {
        case VnInputStorage::BeginElement:
            storage.UnexpectedElement(storage.CurrentElementId());
            storage.DiscardElement();
            break;
        case VnInputStorage::Data: {
            const VnInputStorage::ElementNode& data = *storage.CurrentElement();
            if (!data.IsBlank())
                value = data.Kind() == VnInputStorage::ElementNode::TextData
                            ? Vn::Kernel::StoredValue::DoubleDataText(data.Bytes().trimmed())
                            : Vn::Kernel::StoredValue::DoubleBinary(data.Bytes());
            break;
        }
        case VnInputStorage::EndElement:
            Trends.insert(code, value);
            return;
        default:
            Vn::Kernel::RaiseInvalidCase(__LINE__, __FILE__, "VnExchangeRateData::LoadTrendTail");
        }
    }
}
