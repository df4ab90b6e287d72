#include "values/VnValue.h"

#include "arithmetic/VnElementwise.h"
#include "arithmetic/VnOperands.h"
#include "types/VnErrorType.h"
#include "types/VnIntegerType.h"
#include "types/VnMixedType.h"
#include "types/VnRealType.h"
#include "types/VnType.h"
#include "units/VnBaseUnit.h"
#include "units/VnCurrency.h"
#include "units/VnUnit.h"
#include "values/VnDimensions.h"

#include <cmath>

namespace {

using RValue = VnValue::RValue;
using Vn::Kernel::Operands::TypeKindOf;
using Vn::Kernel::Operands::UnitOfValue;
namespace Elementwise = Vn::Kernel::Elementwise;

// The default of Divide that means "no default": a division by zero follows IEEE.
constexpr uint64_t NoDefaultBits = 0x7FF8000100000000ull;

// The three classes of a real operand's unit.
enum class OperandUnit { Dimensionless, WithBaseUnits, Point };

OperandUnit OperandUnitOf(const VnUnit& unit)
{
    if (unit.IsPointUnit())
        return OperandUnit::Point;
    return unit.HasBaseUnits() ? OperandUnit::WithBaseUnits : OperandUnit::Dimensionless;
}

// 1e-6 in the divisor's unit; empty when its scale is empty.
double ToleranceOf(const VnUnit& divisorUnit)
{
    const double scale = divisorUnit.Scale();
    return VnReal::IsEmpty(scale) ? double(VnReal::Empty()) : 1e-6 * scale;
}

bool IsNumeric(int kind)
{
    return kind == VnType::ErrorKind || kind == VnType::IntegerKind || kind == VnType::RealKind;
}

// What a null dividend stands for when dividing by b: b itself for an error, else zero of
// b's kind.
bool NullDividend(const VnValue& b, VnValue& dividend, VnValue& result)
{
    switch (TypeKindOf(*b)) {
    case VnType::ErrorKind: result = b; return false;
    case VnType::IntegerKind: dividend = VnIntegerType::ZeroValue(); return true;
    case VnType::RealKind: dividend = VnRealType::ZeroValue(); return true;
    default: result = VnErrorType::ValueErrorValue(); return false;
    }
}

VnValue DivideHandles(const VnValue& a, const VnValue& b, const VnValue& defaultValue)
{
    if (!a && !b)
        return VnValue();
    if (!b)
        return VnErrorType::DivisionErrorValue();
    if (!a) {
        VnValue dividend;
        VnValue result;
        if (!NullDividend(b, dividend, result))
            return result;
        return dividend->Divide(*b, defaultValue);
    }
    return a->Divide(*b, defaultValue);
}

}  // namespace

VnValue VnValue::Divide(const VnValue& a, const VnValue& b, const VnValue& defaultValue)
{
    return DivideHandles(a, b, defaultValue);
}

VnValue operator/(const VnValue& a, const VnValue& b)
{
    if (a && !b)
        return a->Divide(*VnErrorType::EmptyValue(), VnRealType::ErrorValue());
    return DivideHandles(a, b, VnRealType::ErrorValue());
}

VnValue VnValue::DivideOrZero(const VnValue& a, const VnValue& b)
{
    return DivideHandles(a, b, VnRealType::ZeroValue());
}

VnValue VnValue::DivideOrOne(const VnValue& a, const VnValue& b)
{
    return DivideHandles(a, b, VnRealType::OneValue());
}

VnValue VnValue::DivideByInteger(const VnValue& a, VnInteger n)
{
    if (!a)
        return VnIntegerType::ZeroValue();
    switch (TypeKindOf(*a)) {
    case VnType::ErrorKind:
        return a;
    case VnType::IntegerKind:
        return VnIntegerType::CreateValue(VnIntegerType::Instance(), VnInteger::Divide(a->ToInteger(), n));
    case VnType::RealKind: {
        if (UnitOfValue(*a)->IsPointUnit())
            return VnErrorType::UnitErrorValue();
        const VnValue divisor = VnIntegerType::CreateValue(VnIntegerType::Instance(), n);
        const VnValue noDefault = VnRealType::CreateValue(VnRealType::Instance(), VnReal::FromBits(NoDefaultBits));
        VnValue result;
        return Elementwise::DivideRealInteger(result, *a, *divisor, a->Type(), noDefault, nullptr);
    }
    default:
        return VnErrorType::ValueErrorValue();
    }
}

VnValue VnValue::DivideByReal(const VnValue& a, double r)
{
    if (!a)
        return VnRealType::ZeroValue();
    const int kind = TypeKindOf(*a);
    if (kind == VnType::ErrorKind)
        return a;
    if (kind != VnType::IntegerKind && kind != VnType::RealKind)
        return VnErrorType::ValueErrorValue();
    if (kind == VnType::RealKind && UnitOfValue(*a)->IsPointUnit())
        return VnErrorType::UnitErrorValue();
    // The dividend's unit is not kept.
    const VnValue dividend = VnRealType::CreateValue(VnRealType::Instance(), a->ToReal());
    const VnValue divisor = VnRealType::CreateValue(VnRealType::Instance(), r);
    const VnValue noDefault = VnRealType::CreateValue(VnRealType::Instance(), VnReal::FromBits(NoDefaultBits));
    VnValue result;
    return Elementwise::DivideRealReal(result, *dividend, *divisor, VnRealType::Instance(), noDefault, nullptr);
}

VnValue VnValue::DivideReal(double r, const VnValue& b)
{
    if (!b)
        return VnErrorType::DivisionErrorValue();
    const int kind = TypeKindOf(*b);
    if (kind == VnType::ErrorKind)
        return b->Clone();
    const VnValue dividend = VnRealType::CreateValue(VnRealType::Instance(), r);
    const VnValue noDefault = VnRealType::CreateValue(VnRealType::Instance(), VnReal::FromBits(NoDefaultBits));
    VnValue result;
    if (kind == VnType::IntegerKind) {
        const VnInteger n = b->ToInteger();
        if (n.code == 0 || n.code == VnCode32::Empty)
            return VnRealType::ErrorValue();
        return Elementwise::DivideRealInteger(result, *dividend, *b, VnRealType::Instance(), noDefault, nullptr);
    }
    if (kind != VnType::RealKind)
        return VnErrorType::ValueErrorValue();
    const OperandUnit unitClass = OperandUnitOf(*UnitOfValue(*b));
    if (unitClass == OperandUnit::Point)
        return VnErrorType::UnitErrorValue();
    const VnPtr<VnType> resultType = unitClass == OperandUnit::Dimensionless ? VnPtr<VnType>(VnRealType::Instance())
                                                                            : *b->Type() ^ -1;
    // Divisors below 1e-12 in magnitude (the empty real among them) give the error real.
    const VnReal y = b->ToReal();
    if (std::fabs(y.IsEmpty() ? 0.0 : y.value) < 1e-12)
        return VnRealType::CreateValue(resultType.get(), VnReal::Error());
    return Elementwise::DivideRealReal(result, *dividend, *b, resultType.get(), noDefault, nullptr);
}

VnValue VnValue::Quotient(const VnValue& a, const VnValue& b)
{
    if (!a && !b)
        return VnValue();
    if (!b)
        return VnErrorType::DivisionErrorValue();
    if (!a) {
        VnValue dividend;
        VnValue result;
        if (!NullDividend(b, dividend, result))
            return result;
        return dividend->Quotient(*b);
    }
    return a->Quotient(*b);
}

VnValue VnValue::RValue::Divide(const RValue& divisor, const VnValue& defaultValue) const
{
    const int xKind = TypeKindOf(*this);
    const int yKind = TypeKindOf(divisor);
    const VnConstPtr<VnUnit> u = UnitOfValue(*this);
    const VnConstPtr<VnUnit> v = UnitOfValue(divisor);
    const OperandUnit uClass = OperandUnitOf(*u);
    const OperandUnit vClass = OperandUnitOf(*v);

    // Two ordinary reals in different currencies: the divisor is converted, and the default is
    // read as a plain number.
    if (xKind == VnType::RealKind && yKind == VnType::RealKind && uClass == OperandUnit::WithBaseUnits
        && vClass == OperandUnit::WithBaseUnits) {
        const VnBaseUnit* uCurrency = nullptr;
        const VnBaseUnit* vCurrency = nullptr;
        int32_t uPower = 0;
        int32_t vPower = 0;
        if (VnUnit::CurrencyTerm(*u, &uCurrency, &uPower) && VnUnit::CurrencyTerm(*v, &vCurrency, &vPower)
            && !VnBaseUnit::IsSame(*uCurrency, *vCurrency)) {
            const VnConstPtr<VnUnit> converted = VnUnit::WithCurrency(*v, *vCurrency, *uCurrency);
            const VnPtr<VnType> convertedType = VnRealType::Create(
                converted.get(), VnReal::MinusInfinity(), nullptr, VnInteger(VnInteger::PlusInfinity), VnType::Fixpoints);
            const VnPtr<VnType> resultType = *Type() / *convertedType;
            VnModel* model = v->Terms().front().Base->Model();
            return DivideCurrency(divisor, resultType.get(), model, vCurrency->CurrencyCode(),
                                  uCurrency->CurrencyCode(), vPower, VnValue::ToReal(defaultValue), ToleranceOf(*v));
        }
    }

    // A non-empty error default is the result whatever the operands are; a default of a kind
    // that is no number cannot be one.
    if (defaultValue) {
        const int kind = TypeKindOf(*defaultValue);
        if (kind == VnType::ErrorKind && !defaultValue->IsEmpty())
            return defaultValue;
        if (!IsNumeric(kind))
            return VnErrorType::ValueErrorValue();
    }
    VnValue result;
    if (xKind == VnType::MixedKind || yKind == VnType::MixedKind) {
        const VnValue left = ToMixed();
        const VnValue right = divisor.ToMixed();
        return Elementwise::DivideMixedMixed(result, *left, *right, VnMixedType::Instance(), defaultValue, nullptr);
    }
    if (!IsNumeric(xKind) || !IsNumeric(yKind))
        return VnErrorType::ValueErrorValue();

    const VnType* realType = VnRealType::Instance();
    const double noTolerance = 0.0;
    if (xKind != VnType::RealKind && yKind != VnType::RealKind) {
        // Errors and integers: every result is a real without unit.
        if (xKind == VnType::ErrorKind)
            return (yKind == VnType::ErrorKind ? Elementwise::DivideErrorError : Elementwise::DivideErrorInteger)(
                result, *this, divisor, realType, defaultValue, &noTolerance);
        return (yKind == VnType::ErrorKind ? Elementwise::DivideIntegerError : Elementwise::DivideIntegerInteger)(
            result, *this, divisor, realType, defaultValue, &noTolerance);
    }
    if (xKind != VnType::RealKind) {
        // An error or an integer by a real: the result has the divisor's inverse unit.
        if (vClass == OperandUnit::Point)
            return VnErrorType::UnitErrorValue();
        const VnPtr<VnType> resultType = vClass == OperandUnit::Dimensionless ? VnPtr<VnType>(VnRealType::Instance())
                                                                             : *divisor.Type() ^ -1;
        if (xKind == VnType::ErrorKind)
            return Elementwise::DivideErrorReal(result, *this, divisor, resultType.get(), defaultValue, &noTolerance);
        const double tolerance = ToleranceOf(*v);
        return Elementwise::DivideIntegerReal(result, *this, divisor, resultType.get(), defaultValue, &tolerance);
    }
    if (yKind != VnType::RealKind) {
        if (uClass == OperandUnit::Point)
            return VnErrorType::UnitErrorValue();
        const VnPtr<VnType> resultType = Type()->UnboundedType();
        return (yKind == VnType::ErrorKind ? Elementwise::DivideRealError : Elementwise::DivideRealInteger)(
            result, *this, divisor, resultType.get(), defaultValue, &noTolerance);
    }
    if (uClass == OperandUnit::Point || vClass == OperandUnit::Point)
        return VnErrorType::UnitErrorValue();
    const double tolerance = ToleranceOf(*v);
    if (uClass == OperandUnit::Dimensionless && vClass == OperandUnit::Dimensionless)
        return Elementwise::DivideRealReal(result, *this, divisor, realType, defaultValue, &tolerance);
    const VnPtr<VnType> resultType = *Type() / *divisor.Type();
    return Elementwise::DivideRealReal(result, *this, divisor, resultType.get(), defaultValue, &tolerance);
}

VnValue VnValue::RValue::DivideCurrency(const RValue& divisor, const VnType* resultType, VnModel* model,
                                        const char* divisorCurrency, const char* ownCurrency, int32_t power,
                                        double defaultValue, double tolerance) const
{
    if (Vn::Kernel::Operands::DimensionsDiffer(*this, divisor))
        return VnErrorType::DimensionErrorValue();
    // The divisor's amounts in this value's currency, each converted once.
    const VnValue converted = Vn::Kernel::Operands::ConvertedAmounts(divisor, model, divisorCurrency, ownCurrency, power);
    if (!converted)
        return VnErrorType::ValueErrorValue();
    // The default is a plain number here: its unit is not checked.
    const VnValue replacement = VnRealType::CreateValue(resultType, defaultValue);
    VnValue result;
    return Elementwise::DivideRealReal(result, *this, *converted, resultType, replacement, &tolerance);
}

VnValue VnValue::RValue::Quotient(const RValue& divisor) const
{
    const int xKind = TypeKindOf(*this);
    const int yKind = TypeKindOf(divisor);
    VnValue result;
    if (xKind == VnType::MixedKind || yKind == VnType::MixedKind) {
        const VnValue left = ToMixed();
        const VnValue right = divisor.ToMixed();
        return Elementwise::QuotientMixedMixed(result, *left, *right, VnMixedType::Instance());
    }
    if (!IsNumeric(xKind) || !IsNumeric(yKind))
        return VnErrorType::ValueErrorValue();
    const VnType* integerType = VnIntegerType::Instance();
    const VnType* realType = VnRealType::Instance();
    if (xKind != VnType::RealKind && yKind != VnType::RealKind) {
        if (xKind == VnType::ErrorKind)
            return (yKind == VnType::ErrorKind ? Elementwise::QuotientErrorError : Elementwise::QuotientErrorInteger)(
                result, *this, divisor, integerType);
        return (yKind == VnType::ErrorKind ? Elementwise::QuotientIntegerError : Elementwise::QuotientIntegerInteger)(
            result, *this, divisor, integerType);
    }
    // With a real operand: the units must cancel or be absent; the result is a plain real.
    const OperandUnit uClass =
        xKind == VnType::RealKind ? OperandUnitOf(*UnitOfValue(*this)) : OperandUnit::Dimensionless;
    const OperandUnit vClass =
        yKind == VnType::RealKind ? OperandUnitOf(*UnitOfValue(divisor)) : OperandUnit::Dimensionless;
    if (xKind == VnType::RealKind && yKind == VnType::RealKind && uClass == OperandUnit::WithBaseUnits
        && vClass == OperandUnit::WithBaseUnits) {
        if (!VnUnit::HasSameBase(*UnitOfValue(divisor), *UnitOfValue(*this)))
            return VnErrorType::UnitErrorValue();
        return Elementwise::QuotientRealReal(result, *this, divisor, realType);
    }
    if (uClass != OperandUnit::Dimensionless || vClass != OperandUnit::Dimensionless)
        return VnErrorType::UnitErrorValue();
    if (xKind == VnType::ErrorKind)
        return Elementwise::QuotientErrorReal(result, *this, divisor, realType);
    if (xKind == VnType::IntegerKind)
        return Elementwise::QuotientIntegerReal(result, *this, divisor, realType);
    if (yKind == VnType::ErrorKind)
        return Elementwise::QuotientRealError(result, *this, divisor, realType);
    if (yKind == VnType::IntegerKind)
        return Elementwise::QuotientRealInteger(result, *this, divisor, realType);
    return Elementwise::QuotientRealReal(result, *this, divisor, realType);
}
