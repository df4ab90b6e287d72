#include "values/VnValue.h"

#include "types/VnType.h"
#include "units/VnCurrency.h"
#include "units/VnUnit.h"

#include <cstring>

VnReal VnValue::RValue::ConvertedAmount(const char* sourceCode, const char* targetCode, int32_t power) const
{
    const VnReal amount = ToReal();
    if (std::strcmp(sourceCode, targetCode) == 0)
        return amount;
    const VnConstPtr<VnUnit> unit = Type() ? Type()->Unit() : VnConstPtr<VnUnit>();
    VnModel* model = unit ? VnUnit::OwningModel(*unit) : nullptr;
    return VnCurrency::Convert(amount, model, sourceCode, targetCode, power);
}
