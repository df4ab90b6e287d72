#include "arithmetic/VnValueAddition.h"

#include "arithmetic/VnElementwise.h"
#include "arithmetic/VnOperands.h"
#include "types/VnErrorType.h"
#include "types/VnIntegerType.h"
#include "types/VnMixedType.h"
#include "types/VnRealType.h"
#include "types/VnStringType.h"
#include "units/VnUnit.h"

using namespace Vn::Kernel::Operands;
namespace Elementwise = Vn::Kernel::Elementwise;

// ---- Element operations

VnReal operator+(VnReal x, VnInteger n) noexcept
{
    return VnReal::Add(x, VnInteger::ToReal(n));
}

VnReal operator-(VnInteger n, VnReal y) noexcept
{
    const VnReal c = VnInteger::ToReal(n);
    if (y.IsEmpty())
        return c;
    if (c.IsEmpty())
        return VnReal::IsNaN(y.value) ? y : VnReal(-y.value);  // negating an error NaN would make it empty
    return c.value - y.value;
}

namespace {

QString TextOfError(VnError error)
{
    return error.IsEmpty() ? QString() : QStringLiteral("?");
}

}  // namespace

QString operator+(const QString& text, VnError error)
{
    return text + TextOfError(error);
}

QString operator+(VnError error, const QString& text)
{
    return TextOfError(error) + text;
}

// ---- Sums of values

VnValue VnValue::Add(const VnValue& a, const VnValue& b)
{
    if (!a)
        return b;
    if (!b)
        return a;
    return *a + *b;
}

VnValue VnValue::RValue::operator+(const RValue& other) const
{
    VnValue result;
    const int left = KindOf(*this);
    const int right = KindOf(other);
    if (left == VnType::MixedKind || right == VnType::MixedKind) {
        const VnValue x = ToMixed();
        const VnValue y = other.ToMixed();
        return Elementwise::AddMixedMixed(result, *x, *y, VnMixedType::Instance());
    }
    switch (left) {
    case VnType::ErrorKind:
        switch (right) {
        case VnType::ErrorKind: return Elementwise::AddErrorError(result, *this, other, VnErrorType::Instance());
        case VnType::IntegerKind: return Elementwise::AddErrorInteger(result, *this, other, VnIntegerType::Instance());
        case VnType::RealKind:
            return Elementwise::AddErrorReal(result, *this, other, other.Type()->UnboundedType().get());
        case VnType::TextKind: return Elementwise::AddErrorText(result, *this, other, VnStringType::Instance());
        default: break;
        }
        break;
    case VnType::IntegerKind:
        switch (right) {
        case VnType::ErrorKind: return Elementwise::AddIntegerError(result, *this, other, VnIntegerType::Instance());
        case VnType::IntegerKind:
            return Elementwise::AddIntegerInteger(result, *this, other, VnIntegerType::Instance());
        case VnType::RealKind:
            switch (ClassOf(*VnUnitOf(other))) {
            case UnitClass::Dimensionless:
                return Elementwise::AddIntegerReal(result, *this, other, VnRealType::Instance());
            case UnitClass::Ordinary: return IsZeroOrEmpty() ? other.Clone() : VnErrorType::UnitErrorValue();
            case UnitClass::Point: return VnErrorType::UnitErrorValue();
            }
            break;
        default: break;
        }
        break;
    case VnType::RealKind:
        switch (right) {
        case VnType::ErrorKind:
            return Elementwise::AddRealError(result, *this, other, Type()->UnboundedType().get());
        case VnType::IntegerKind:
            switch (ClassOf(*VnUnitOf(*this))) {
            case UnitClass::Dimensionless:
                return Elementwise::AddRealInteger(result, *this, other, Type()->UnboundedType().get());
            case UnitClass::Ordinary: return other.IsZeroOrEmpty() ? Clone() : VnErrorType::UnitErrorValue();
            case UnitClass::Point: return VnErrorType::UnitErrorValue();
            }
            break;
        case VnType::RealKind: {
            const VnUnitOf u(*this);
            const VnUnitOf v(other);
            const VnPtr<VnType> sumType = Type()->UnboundedType();
            switch (ClassOf(*u)) {
            case UnitClass::Dimensionless:
                switch (ClassOf(*v)) {
                case UnitClass::Dimensionless: return Elementwise::AddRealReal(result, *this, other, sumType.get());
                case UnitClass::Ordinary: return IsZeroOrEmpty() ? other.Clone() : VnErrorType::UnitErrorValue();
                case UnitClass::Point: return VnErrorType::UnitErrorValue();
                }
                break;
            case UnitClass::Point:
                // A point plus an interval of its base, or a calendar point plus the other calendar unit.
                if (VnUnit::HasSameBase(*VnUnit::IntervalUnit(*u), *v))
                    return Elementwise::AddRealReal(result, *this, other, sumType.get());
                if (IsMonthsPoint(*u) && IsSeconds(*v))
                    return Elementwise::AddMonthPointSeconds(result, *this, other, sumType.get());
                if (IsSecondsPoint(*u) && IsMonths(*v))
                    return Elementwise::AddSecondPointMonths(result, *this, other, sumType.get());
                return VnErrorType::UnitErrorValue();
            case UnitClass::Ordinary: {
                if (ClassOf(*v) == UnitClass::Dimensionless)
                    return other.IsZeroOrEmpty() ? Clone() : VnErrorType::UnitErrorValue();
                if (VnUnit::HasSameBase(*u, *v))
                    return Elementwise::AddRealReal(result, *this, other, sumType.get());
                const char* otherCurrency = nullptr;
                const char* ownCurrency = nullptr;
                int32_t power = 0;
                if (VnUnit::CurrencyDifference(*v, *u, &otherCurrency, &ownCurrency, &power))
                    return AddCurrency(other, sumType.get(), VnUnit::OwningModel(*v), otherCurrency, ownCurrency, power);
                return VnErrorType::UnitErrorValue();
            }
            }
            break;
        }
        default: break;
        }
        break;
    case VnType::TextKind:
        if (right == VnType::ErrorKind)
            return Elementwise::AddTextError(result, *this, other, VnStringType::Instance());
        if (right == VnType::TextKind)
            return Elementwise::AddTextText(result, *this, other, VnStringType::Instance());
        break;
    case VnType::ListKind:
        switch (right) {
        case VnType::ErrorKind: return Elementwise::AddListError(result, *this, other, Type()->BaseType().get());
        case VnType::IntegerKind: return Elementwise::AddListInteger(result, *this, other, Type()->BaseType().get());
        case VnType::RealKind:
            if (ClassOf(*VnUnitOf(other)) == UnitClass::Dimensionless)
                return Elementwise::AddListReal(result, *this, other, Type()->BaseType().get());
            break;
        default: break;
        }
        break;
    default: break;
    }
    return VnErrorType::ValueErrorValue();
}

VnValue VnValue::RValue::AddCurrency(const RValue& other, const VnType* resultType, VnModel* model,
                                     const char* otherCurrency, const char* ownCurrency, int32_t power) const
{
    if (ElementKind() != VnType::RealKind || other.ElementKind() != VnType::RealKind)
        return VnErrorType::ValueErrorValue();
    // Before converting: a mismatch must not record conversion failures on the model.
    if (DimensionsDiffer(*this, other))
        return VnErrorType::DimensionErrorValue();
    const VnValue converted = ConvertedAmounts(other, model, otherCurrency, ownCurrency, power);
    VnValue result;
    return Elementwise::AddRealReal(result, *this, *converted, resultType);
}
