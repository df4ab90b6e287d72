#include "values/VnValue.h"

#include "types/VnErrorType.h"
#include "types/VnRealType.h"
#include "types/VnType.h"
#include "units/VnUnit.h"

#include <cmath>

VnValue VnValue::Exp(const VnValue& value)
{
    const RValue& content = Representation(value);
    const VnType* type = content.Type();
    const int kind = type ? type->Kind() : VnType::ErrorKind;
    if (kind == VnType::RealKind) {
        const VnConstPtr<VnUnit> unit = type->Unit();
        if (unit && unit->HasBaseUnits())
            return VnErrorType::UnitErrorValue();
    } else if (kind != VnType::IntegerKind) {
        return VnErrorType::ValueErrorValue();
    }
    const VnReal x = content.ToReal();
    // NaNs keep their bits: the empty real stays empty, the error real an error.
    const VnReal result = VnReal::IsNaN(x) ? x : VnReal(std::exp(x.value));
    return VnRealType::CreateValue(VnRealType::Instance(), result);
}

VnValue VnValue::ConvertTo(const VnType& type, const VnValue& source)
{
    return type.CreateValue(type, source);
}
