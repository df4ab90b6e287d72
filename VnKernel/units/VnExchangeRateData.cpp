#include "units/VnExchangeRateData.h"

#include "undo/VnDataStreamHex.h"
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
