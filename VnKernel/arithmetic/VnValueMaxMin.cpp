#include "values/VnValue.h"

#include "arithmetic/VnUnitOf.h"
#include "types/VnErrorType.h"
#include "types/VnIntegerType.h"
#include "types/VnLogicalType.h"
#include "types/VnMixedType.h"
#include "types/VnRealType.h"
#include "types/VnStringType.h"
#include "units/VnBaseUnit.h"
#include "units/VnUnit.h"
#include "values/VnCalendarMath.h"
#include "values/VnScalarValue.h"

#include <utility>

namespace {

using RValue = VnValue::RValue;

bool HasPlainUnit(const RValue& value)
{
    return !value.Type() || value.Type()->HasPlainUnit();
}

bool CompatibleTypes(const RValue& a, const RValue& b)
{
    return a.Type() && b.Type() && a.Type()->CompatibleWith(*b.Type());
}

// The larger (isMax) or smaller of two reals, the second read in the first one's unit; the
// shared #UNIT! when the units do not relate.
VnValue RealExtreme(const RValue& a, const RValue& b, bool isMax)
{
    const VnUnitOf u(a);
    const VnUnitOf v(b);
    VnReal y = b.ToReal();
    // Max asks the types, Min the units; for two reals both come to HasSameBase.
    if (isMax ? CompatibleTypes(a, b) : VnUnit::HasSameBase(*u, *v)) {
        // The stored numbers are taken as they are.
    } else if (u.IsSecondsPoint() && v.IsMonthsPoint()) {
        y = VnCalendarMath::TimeFromMonths(y);
    } else if (u.IsMonthsPoint() && v.IsSecondsPoint()) {
        y = VnCalendarMath::MonthsFromTime(y);
    } else {
        return VnErrorType::UnitErrorValue();
    }
    const VnReal x = a.ToReal();
    return VnRealType::CreateValue(a.Type(), isMax ? VnReal::Max(x, y) : VnReal::Min(x, y));
}

VnValue Extreme(const VnValue& a, const VnValue& b, bool isMax);

// A new mixed scalar of the shared mixed type holding the extreme of the two operands.
VnValue Wrapped(const VnValue& a, const VnValue& b, bool isMax)
{
    return VnValue(new VnScalarValue<VnValue>(VnMixedType::Instance(), Extreme(a, b, isMax)));
}

VnValue Extreme(const VnValue& a, const VnValue& b, bool isMax)
{
    if (!a)
        return b;
    if (!b)
        return a;
    // Only scalars have a larger and a smaller.
    if (a->DimensionCount() > 0 || b->DimensionCount() > 0)
        return VnErrorType::ValueErrorValue();
    const int ka = a->ElementKind();
    const int kb = b->ElementKind();
    if (ka == VnType::MixedKind && kb == VnType::MixedKind)
        return Wrapped(a->Inner(), b->Inner(), isMax);
    if (ka == VnType::MixedKind)
        return Wrapped(a->Inner(), b, isMax);
    if (kb == VnType::MixedKind)
        return Wrapped(a, b->Inner(), isMax);

    const RValue& x = *a;
    const RValue& y = *b;
    if (ka == VnType::ErrorKind && kb == VnType::ErrorKind) {
        const VnError code = isMax ? VnError::Max(x.ToError(), y.ToError()) : VnError::Min(x.ToError(), y.ToError());
        return VnErrorType::ValueOfCode(code);
    }
    if (ka == VnType::IntegerKind && kb == VnType::IntegerKind) {
        const VnInteger m = isMax ? VnInteger::Max(x.ToInteger(), y.ToInteger()) : VnInteger::Min(x.ToInteger(), y.ToInteger());
        return VnIntegerType::CreateValue(x.Type(), m);
    }
    if (ka == VnType::IntegerKind && kb == VnType::RealKind && HasPlainUnit(y)) {
        const VnReal r = VnReal::FromInteger(x.ToInteger());
        return VnRealType::CreateValue(y.Type(), isMax ? VnReal::Max(r, y.ToReal()) : VnReal::Min(r, y.ToReal()));
    }
    if (ka == VnType::RealKind && kb == VnType::IntegerKind && HasPlainUnit(x)) {
        const VnReal r = VnReal::FromInteger(y.ToInteger());
        return VnRealType::CreateValue(x.Type(), isMax ? VnReal::Max(x.ToReal(), r) : VnReal::Min(x.ToReal(), r));
    }
    if (ka == VnType::RealKind && kb == VnType::RealKind)
        return RealExtreme(x, y, isMax);
    if (ka == VnType::TextKind && kb == VnType::TextKind) {
        const QString s = x.Text();
        const QString t = y.Text();
        // Code-unit order: upper case before lower case.
        const QString& m = isMax ? (s < t ? t : s) : (s < t ? s : t);
        return VnStringType::CreateValue(VnStringType::Instance(), m);
    }
    if (ka == VnType::LogicalKind && kb == VnType::LogicalKind) {
        const VnLogical m = isMax ? VnLogical::Max(x.ToLogical(), y.ToLogical()) : VnLogical::Min(x.ToLogical(), y.ToLogical());
        return VnLogicalType::CreateValue(VnLogicalType::Instance(), m);
    }
    if (ka == VnType::ListKind && kb == VnType::ListKind && CompatibleTypes(x, y)) {
        const VnEnumeration m =
            isMax ? VnEnumeration::Max(x.ToEnumeration(), y.ToEnumeration()) : VnEnumeration::Min(x.ToEnumeration(), y.ToEnumeration());
        return VnValue(new VnScalarValue<VnEnumeration>(x.Type(), m));
    }
    return VnErrorType::ValueErrorValue();
}

}  // namespace

VnValue VnValue::Max(const VnValue& a, const VnValue& b)
{
    return Extreme(a, b, true);
}

VnValue VnValue::Min(const VnValue& a, const VnValue& b)
{
    return Extreme(a, b, false);
}
