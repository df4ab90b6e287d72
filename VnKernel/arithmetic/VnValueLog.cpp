#include "values/VnValue.h"

#include "types/VnErrorType.h"
#include "types/VnRealType.h"
#include "types/VnType.h"
#include "units/VnUnit.h"

#include <cmath>

VnValue VnValue::Log(const VnValue& value)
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
    VnReal result = x;
    // NaNs keep their bits: the empty real stays empty, the error real an error.
    if (!VnReal::IsNaN(x)) {
        result = std::log(x.value);
        // An invalid operation (a negative argument) gives the error real whatever NaN the
        // platform makes.
        if (VnReal::IsNaN(result))
            result = VnReal::Error();
    }
    return VnRealType::CreateValue(VnRealType::Instance(), result);
}

VnValue VnValue::Not(const VnValue& a)
{
    return a ? !*a : VnValue();
}
