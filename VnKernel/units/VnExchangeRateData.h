#pragma once

#include "vnserializable.h"

#include <QMap>
#include <QString>

#include <cstdint>

class VnInputStorage;
class VnOutputStorage;

// The document's settings for converting currencies with exchange rates. In undo data and the
// single-file document they are the element "VnExchangeRateData" (six attributes, no children);
// in the view part of a package the element 6038 with a child 6039 per trend tail. The meanings
// of the values belong to the currency handling; this class keeps and stores them.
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

    // Ids of the view part's vocabulary.
    static constexpr uint16_t SettingsElementId = 6038;  // v:ExchangeRateSettings
    static constexpr uint16_t TrendElementId = 6039;     // v:Trend
    static constexpr uint16_t AggregationMethodId = 100;
    static constexpr uint16_t AveragingTimeId = 101;
    static constexpr uint16_t UseCurrentDateId = 102;
    static constexpr uint16_t DateId = 103;
    static constexpr uint16_t DimensionId = 104;
    static constexpr uint16_t CurrencyCodeId = 100;  // of v:Trend
    static constexpr uint16_t AggregationMethodListId = 16396;
    static constexpr uint16_t AveragingTimeListId = 16397;
    static constexpr uint16_t GenerationListId = 16398;

    // Writes the settings element unless every value is its default and there are no trend
    // tails. Values equal to their defaults are left out unless the storage stores defaults; the
    // date is written as its day at midnight; tails of 0 are left out.
    void Store(VnOutputStorage& storage) const;
    // Reads the settings element at which the storage stands, up to its end. Values outside
    // their lists raise VnUserException; unknown attributes, elements and data become warnings.
    void Load(VnInputStorage& storage);

    // The stored form of the trend tails: Qt's data-stream form of the map (a uint32 count,
    // then the pairs from the last key to the first). Reading replaces the map; a stream that
    // ends early or is damaged leaves it empty.
    static QByteArray TrendBytes(const QMap<QString, double>& trends);
    static QMap<QString, double> TrendsFromBytes(const QByteArray& bytes);

private:
    void LoadTrendTail(VnInputStorage& storage);
};
