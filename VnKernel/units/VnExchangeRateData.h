#pragma once

#include "vnserializable.h"

#include <QMap>
#include <QString>

// The document's settings for converting currencies with exchange rates, stored as the element
// "VnExchangeRateData" of the document: six attributes, no children. The meanings of the values
// belong to the currency handling; this class keeps and stores them.
class VnExchangeRateData : public VnSerializable
{
public:
    VnExchangeRateData();
    ~VnExchangeRateData() override;

    QString Tag() const override;
    bool HasProperty(const QString& name) const override;
    void SetProperty(const QString& name, const QByteArray& value, VnDeserializeContext& context) override;
    QString PropertyToString(const QString& name) const override;
    void WriteAttributes(QTextStream& stream) override;
    bool HasChildren() const override;
    bool HasContents() const override;

    // "Aggr": the averaging mode per time step.
    int Aggregation = 3;
    // "Avg": the averaging period.
    int Averaging = 2;
    // "CurD": use the current date instead of Date.
    bool UseMostCurrent = true;
    // "Date": a fixed date in the system's seconds; the empty real when not set.
    double Date;
    // "Gen": 0 a single value, 1 a series.
    int Generation = 0;
    // "TTail": the trend tail per currency code.
    QMap<QString, double> Trends;

    // The stored form of the trend tails: Qt's data-stream form of the map (a uint32 count,
    // then the pairs from the last key to the first). Reading replaces the map; a stream that
    // ends early or is damaged leaves it empty.
    static QByteArray TrendBytes(const QMap<QString, double>& trends);
    static QMap<QString, double> TrendsFromBytes(const QByteArray& bytes);
};
