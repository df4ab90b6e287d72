#include "units/VnCurrency.h"

#include "model/VnModel.h"
#include "types/VnType.h"
#include "values/VnDimensions.h"
#include "values/VnValue.h"

#include <QString>
#include <QVector>

#include <cmath>
#include <cstring>

namespace {

// The rate stored at the key (currency, and period when the rates have one), or false when
// the key names no stored element.
bool RateAt(const VnValue::RValue& rates, const VnType& currencies, const char* code, const VnValue& period,
            VnReal& rate)
{
    const int ordinal = currencies.FindElement(QString::fromLatin1(code));
    if (ordinal < 0)
        return false;
    QVector<VnValue> key{currencies[ordinal]};
    if (period)
        key.append(period);
    const void* element = rates.ElementPointerAtKey(key);
    if (!element)
        return false;
    if (rates.ElementKind() == VnType::RealKind)
        rate = *static_cast<const VnReal*>(element);
    else
        rate = rates.NewScalar(element)->ToReal();
    return true;
}

VnReal Failed(VnModel& model)
{
    model.RecordCurrencyConversionFailure();
    return VnReal::Error();
}

}  // namespace

VnReal VnCurrency::Convert(VnReal amount, VnModel* model, const char* sourceCode, const char* targetCode,
                           int32_t power)
{
    if (std::strcmp(sourceCode, targetCode) == 0)
        return amount;
    if (!model)
        return VnReal::Error();
    if (!model->HasExchangeRates())
        return Failed(*model);
    const VnValue rates = model->ExchangeRates();
    const int dimensionCount = rates->DimensionCount();
    if (dimensionCount != 1 && dimensionCount != 2)
        return Failed(*model);

    VnValue period;
    if (dimensionCount == 2) {
        const VnType* periodType = model->PeriodType();
        if (!model->HasPeriodAxis() || !periodType || !periodType->Countable() ||
            !VnType::IsSameType(rates->Dimension(1).Type(), periodType))
            return Failed(*model);
        int32_t index = model->CurrentPeriod();
        if (index >= model->PeriodCount())
            index = model->PeriodCount() - 1;
        if (index < 0)
            return Failed(*model);
        period = (*periodType)[index];
    }

    const VnType* currencies = rates->Dimension(0).Type();
    if (!currencies || currencies->Kind() != VnType::ListKind || !currencies->HasNamedElements())
        return Failed(*model);
    VnReal a;
    VnReal b;
    if (!RateAt(*rates, *currencies, sourceCode, period, a) || !RateAt(*rates, *currencies, targetCode, period, b))
        return Failed(*model);
    // An empty source rate would make every amount infinite: the currency counts as missing.
    if (a.IsEmpty())
        return Failed(*model);

    VnReal factor = b.value / a.value;
    if (factor.IsEmpty())
        factor = VnReal::Empty();
    else
        factor = power == 2 ? factor * factor : std::pow(factor.value, power);
    if (amount.IsEmpty() || factor.IsEmpty())
        return VnReal::Empty();
    return amount * factor;
}
