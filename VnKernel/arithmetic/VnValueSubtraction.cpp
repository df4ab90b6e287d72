#include "arithmetic/VnElementwise.h"
#include "arithmetic/VnOperands.h"
#include "types/VnErrorType.h"
#include "types/VnIntegerType.h"
#include "types/VnMixedType.h"
#include "types/VnRealType.h"
#include "units/VnUnit.h"

using namespace Vn::Kernel::Operands;
namespace Elementwise = Vn::Kernel::Elementwise;

// ---- Differences and negations of handles

VnValue operator-(const VnValue& a, const VnValue& b)
{
    if (!a)
        return b ? -*b : VnValue();
    if (!b)
        return a;
    return *a - *b;
}

VnValue operator-(const VnValue& a)
{
    return a ? -*a : VnValue();
}

// ---- Differences of values

namespace {

using RValue = VnValue::RValue;

// Two reals: the unit rules of a difference.
VnValue DifferenceOfReals(const RValue& x, const RValue& y)
{
    VnValue result;
    const VnUnitOf u(x);
    const VnUnitOf v(y);
    const VnPtr<VnType> differenceType = x.Type()->UnboundedType();
    switch (ClassOf(*u)) {
    case UnitClass::Dimensionless:
        switch (ClassOf(*v)) {
        case UnitClass::Dimensionless: return Elementwise::SubtractRealReal(result, x, y, differenceType.get());
        case UnitClass::Ordinary: return x.IsZeroOrEmpty() ? -y : VnErrorType::UnitErrorValue();
        case UnitClass::Point: return VnErrorType::UnitErrorValue();
        }
        break;
    case UnitClass::Ordinary: {
        switch (ClassOf(*v)) {
        case UnitClass::Dimensionless: return y.IsZeroOrEmpty() ? x.Clone() : VnErrorType::UnitErrorValue();
        case UnitClass::Point: return VnErrorType::UnitErrorValue();
        case UnitClass::Ordinary: break;
        }
        if (VnUnit::HasSameBase(*u, *v))
            return Elementwise::SubtractRealReal(result, x, y, differenceType.get());
        const char* yCurrency = nullptr;
        const char* xCurrency = nullptr;
        int32_t power = 0;
        if (VnUnit::CurrencyDifference(*v, *u, &yCurrency, &xCurrency, &power))
            return x.SubtractCurrency(y, differenceType.get(), VnUnit::OwningModel(*v), yCurrency, xCurrency, power);
        return VnErrorType::UnitErrorValue();
    }
    case UnitClass::Point: {
        const VnConstPtr<VnUnit> interval = VnUnit::IntervalUnit(*u);
        if ((*v).IsPointUnit()) {
            // Two points: their distance, in the interval unit of the first.
            const VnPtr<VnType> distanceType = RealTypeOf(*interval);
            if (VnUnit::HasSameBase(*u, *v))
                return Elementwise::SubtractRealReal(result, x, y, distanceType.get());
            if (IsMonthsPoint(*u) && IsSecondsPoint(*v))
                return Elementwise::SubtractMonthPointSecondPoint(result, x, y, distanceType.get());
            if (IsSecondsPoint(*u) && IsMonthsPoint(*v))
                return Elementwise::SubtractSecondPointMonthPoint(result, x, y, distanceType.get());
            return VnErrorType::UnitErrorValue();
        }
        // A point minus an interval is a point.
        if (VnUnit::HasSameBase(*interval, *v))
            return Elementwise::SubtractRealReal(result, x, y, differenceType.get());
        if (IsMonthsPoint(*u) && IsSeconds(*v))
            return Elementwise::SubtractMonthPointSeconds(result, x, y, differenceType.get());
        if (IsSecondsPoint(*u) && IsMonths(*v))
            return Elementwise::SubtractSecondPointMonths(result, x, y, differenceType.get());
        if (y.IsZeroOrEmpty())
            return Elementwise::SubtractRealReal(result, x, y, RealTypeOf(*interval).get());
        return VnErrorType::UnitErrorValue();
    }
    }
    return VnErrorType::UnitErrorValue();
}

}  // namespace

VnValue VnValue::RValue::operator-(const RValue& other) const
{
    VnValue result;
    const int left = KindOf(*this);
    const int right = KindOf(other);
    if (left == VnType::MixedKind || right == VnType::MixedKind) {
        const VnValue x = ToMixed();
        const VnValue y = other.ToMixed();
        return Elementwise::SubtractMixedMixed(result, *x, *y, VnMixedType::Instance());
    }
    switch (left) {
    case VnType::ErrorKind:
        switch (right) {
        case VnType::ErrorKind: return Elementwise::SubtractErrorError(result, *this, other, VnErrorType::Instance());
        case VnType::IntegerKind:
            return Elementwise::SubtractErrorInteger(result, *this, other, VnIntegerType::Instance());
        case VnType::RealKind:
            return Elementwise::SubtractErrorReal(result, *this, other,
                                                  RealTypeOf(*VnUnit::IntervalUnit(*VnUnitOf(other))).get());
        case VnType::ListKind: return Elementwise::SubtractErrorList(result, *this, other, VnIntegerType::Instance());
        default: break;
        }
        break;
    case VnType::IntegerKind:
        switch (right) {
        case VnType::ErrorKind:
            return Elementwise::SubtractIntegerError(result, *this, other, VnIntegerType::Instance());
        case VnType::IntegerKind:
            return Elementwise::SubtractIntegerInteger(result, *this, other, VnIntegerType::Instance());
        case VnType::RealKind:
            switch (ClassOf(*VnUnitOf(other))) {
            case UnitClass::Dimensionless:
                return Elementwise::SubtractIntegerReal(result, *this, other, VnRealType::Instance());
            case UnitClass::Ordinary: return IsZeroOrEmpty() ? -other : VnErrorType::UnitErrorValue();
            case UnitClass::Point: return VnErrorType::UnitErrorValue();
            }
            break;
        default: break;
        }
        break;
    case VnType::RealKind:
        switch (right) {
        case VnType::ErrorKind:
            return Elementwise::SubtractRealError(result, *this, other, Type()->UnboundedType().get());
        case VnType::IntegerKind: {
            const VnUnitOf u(*this);
            switch (ClassOf(*u)) {
            case UnitClass::Dimensionless:
                return Elementwise::SubtractRealInteger(result, *this, other, Type()->UnboundedType().get());
            case UnitClass::Point:
                // A point minus zero: the point's number as an interval.
                if (other.IsZeroOrEmpty())
                    return Elementwise::SubtractRealInteger(result, *this, other,
                                                            RealTypeOf(*VnUnit::IntervalUnit(*u)).get());
                return VnErrorType::UnitErrorValue();
            case UnitClass::Ordinary: return other.IsZeroOrEmpty() ? Clone() : VnErrorType::UnitErrorValue();
            }
            break;
        }
        case VnType::RealKind: return DifferenceOfReals(*this, other);
        default: break;
        }
        break;
    case VnType::ListKind:
        switch (right) {
        case VnType::ErrorKind: return Elementwise::SubtractListError(result, *this, other, Type()->BaseType().get());
        case VnType::IntegerKind:
            return Elementwise::SubtractListInteger(result, *this, other, Type()->BaseType().get());
        case VnType::RealKind:
            if (ClassOf(*VnUnitOf(other)) == UnitClass::Dimensionless)
                return Elementwise::SubtractListReal(result, *this, other, Type()->BaseType().get());
            break;
        case VnType::ListKind:
            return Elementwise::SubtractListList(result, *this, other, VnIntegerType::Instance());
        default: break;
        }
        break;
    default: break;
    }
    return VnErrorType::ValueErrorValue();
}

VnValue VnValue::RValue::SubtractCurrency(const RValue& other, const VnType* resultType, VnModel* model,
                                          const char* otherCurrency, const char* ownCurrency, int32_t power) const
{
    if (ElementKind() != VnType::RealKind || other.ElementKind() != VnType::RealKind)
        return VnErrorType::ValueErrorValue();
    // Before converting: a mismatch must not record conversion failures on the model.
    if (DimensionsDiffer(*this, other))
        return VnErrorType::DimensionErrorValue();
    const VnValue converted = ConvertedAmounts(other, model, otherCurrency, ownCurrency, power);
    VnValue result;
    return Elementwise::SubtractRealReal(result, *this, *converted, resultType);
}

// ---- Negation

VnValue VnValue::RValue::operator-() const
{
    VnValue result;
    switch (KindOf(*this)) {
    case VnType::ErrorKind: return VnValue(const_cast<RValue*>(this));
    case VnType::MixedKind: return Elementwise::NegateMixed(result, *this, VnMixedType::Instance());
    case VnType::IntegerKind: return Elementwise::NegateInteger(result, *this, VnIntegerType::Instance());
    case VnType::RealKind:
        if ((*VnUnitOf(*this)).IsPointUnit())
            return VnErrorType::UnitErrorValue();
        return Elementwise::NegateReal(result, *this, Type()->UnboundedType().get());
    default: return VnErrorType::ValueErrorValue();
    }
}
