#include "values/VnValue.h"

#include "types/VnType.h"
#include "units/VnCurrency.h"
#include "units/VnUnit.h"

bool VnValue::RValue::ConvertToUnit(const VnUnit& unit, VnReal& amount) const
{
    if (!mType)
        return false;
    const auto own = mType->Unit();
    if (!own)
        return false;
    const char* ownCode = nullptr;
    const char* targetCode = nullptr;
    int32_t power = 0;
    if (!VnUnit::CurrencyDifference(*own, unit, &ownCode, &targetCode, &power))
        return false;
    amount = ConvertedAmount(ownCode, targetCode, power);
    return true;
}
