#pragma once

#include "storage/VnOutputStorage.h"
#include "storage/VnTagTable.h"
#include "units/VnExchangeRateData.h"

#include <QString>
#include <QtGlobal>

#include <cstdint>

// A view element around the settings.
constexpr uint16_t kExchangeRateViewElement = 6000;

// The part of the view vocabulary that the settings use.
inline VnTagTable& ExchangeRateViewTags()
{
    static VnTagTable tags;
    static const bool filled = [] {
        using D = VnExchangeRateData;
        tags.Insert(kExchangeRateViewElement, "View");
        tags.Insert(D::SettingsElementId, "ExchangeRateSettings");
        tags.Insert(D::TrendElementId, "Trend");
        tags.Insert(D::AggregationMethodId, "AggregationMethod", D::SettingsElementId);
        tags.Insert(D::AveragingTimeId, "AveragingTime", D::SettingsElementId);
        tags.Insert(D::UseCurrentDateId, "UseCurrentDate", D::SettingsElementId);
        tags.Insert(D::DateId, "Date", D::SettingsElementId);
        tags.Insert(D::DimensionId, "Dimension", D::SettingsElementId);
        tags.Insert(D::CurrencyCodeId, "CurrencyCode", D::TrendElementId);
        tags.Insert(D::AggregationMethodListId, "/AggregationMethodList/");
        tags.Insert(D::AveragingTimeListId, "/AveragingTimeList/");
        tags.Insert(D::GenerationListId, "/GenerationList/");
        const char* aggregation[] = {"OpeningValue", "MidValue", "ClosingValue", "AverageValue"};
        for (uint16_t v = 0; v < 4; ++v)
            tags.Insert(v, aggregation[v], D::AggregationMethodListId);
        const char* averaging[] = {"None", "Week", "Month", "Year", "All"};
        for (uint16_t v = 0; v < 5; ++v)
            tags.Insert(v, averaging[v], D::AveragingTimeListId);
        tags.Insert(0, "SingleValue", D::GenerationListId);
        tags.Insert(1, "Series", D::GenerationListId);
        return true;
    }();
    Q_UNUSED(filled)
    return tags;
}

// A view part holding the settings element (or nothing, for default settings).
inline void WriteExchangeRateView(VnOutputStorage& storage, const VnExchangeRateData& data)
{
    storage.StartDocument(QString(), true, false);
    storage.StartElement(kExchangeRateViewElement);
    data.Store(storage);
    storage.FinishElement();
    storage.FinishDocument();
}
