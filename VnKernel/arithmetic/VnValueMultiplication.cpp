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

#include <algorithm>

namespace {

using RValue = VnValue::RValue;
using Vn::Kernel::Operands::TypeKindOf;
using Vn::Kernel::Operands::UnitOfValue;

bool HasPointUnit(const RValue& value)
{
    return UnitOfValue(value)->IsPointUnit();
}

// A product of two scalars by an element-wise member.
VnValue ScalarProduct(Vn::Kernel::ElementwiseBinary member, const VnValue& x, const VnValue& y, const VnType* resultType)
{
    VnValue result;
    return member(result, *x, *y, resultType);
}

}  // namespace

VnValue operator*(const VnValue& a, const VnValue& b)
{
    if (!a || !b)
        return VnValue();
    return RValue::Multiply(*a, *b);
}

VnValue VnValue::MultiplyByInteger(const VnValue& value, VnInteger n)
{
    return value ? RValue::MultiplyByInteger(*value, n) : VnValue();
}

VnValue VnValue::MultiplyByInteger(VnInteger n, const VnValue& value)
{
    return MultiplyByInteger(value, n);
}

VnValue VnValue::MultiplyByReal(const VnValue& value, VnReal r)
{
    return value ? RValue::MultiplyByReal(*value, r) : VnValue();
}

VnValue VnValue::RValue::Multiply(const RValue& x, const RValue& y)
{
    namespace E = Vn::Kernel::Elementwise;
    const int xKind = TypeKindOf(x);
    const int yKind = TypeKindOf(y);
    VnValue result;
    if (xKind == VnType::MixedKind || yKind == VnType::MixedKind) {
        const VnValue left = x.ToMixed();
        const VnValue right = y.ToMixed();
        return E::MultiplyMixedMixed(result, *left, *right, VnMixedType::Instance());
    }
    const VnType* integerType = VnIntegerType::Instance();
    const VnType* realType = VnRealType::Instance();
    switch (xKind) {
    case VnType::ErrorKind:
        if (yKind == VnType::ErrorKind)
            return E::MultiplyErrorError(result, x, y, VnErrorType::Instance());
        if (yKind == VnType::IntegerKind)
            return E::MultiplyErrorInteger(result, x, y, integerType);
        if (yKind == VnType::RealKind)
            return E::MultiplyErrorReal(result, x, y, realType);
        break;
    case VnType::IntegerKind:
        if (yKind == VnType::ErrorKind)
            return E::MultiplyIntegerError(result, x, y, integerType);
        if (yKind == VnType::IntegerKind)
            return E::MultiplyIntegerInteger(result, x, y, integerType);
        if (yKind == VnType::RealKind) {
            if (HasPointUnit(y))
                return VnErrorType::UnitErrorValue();
            return E::MultiplyIntegerReal(result, x, y, y.Type()->UnboundedType().get());
        }
        break;
    case VnType::RealKind:
        if (yKind == VnType::ErrorKind)
            return E::MultiplyRealError(result, x, y, realType);
        if (yKind == VnType::IntegerKind) {
            if (HasPointUnit(x))
                return VnErrorType::UnitErrorValue();
            return E::MultiplyRealInteger(result, x, y, x.Type()->UnboundedType().get());
        }
        if (yKind == VnType::RealKind) {
            const VnConstPtr<VnUnit> u = UnitOfValue(x);
            const VnConstPtr<VnUnit> v = UnitOfValue(y);
            if (u->IsPointUnit() || v->IsPointUnit())
                return VnErrorType::UnitErrorValue();
            const VnBaseUnit* uCurrency = nullptr;
            const VnBaseUnit* vCurrency = nullptr;
            int32_t uPower = 0;
            int32_t vPower = 0;
            if (VnUnit::CurrencyTerm(*u, &uCurrency, &uPower) && VnUnit::CurrencyTerm(*v, &vCurrency, &vPower)
                && !VnBaseUnit::IsSame(*uCurrency, *vCurrency)) {
                const VnConstPtr<VnUnit> converted = VnUnit::WithCurrency(*v, *vCurrency, *uCurrency);
                const VnPtr<VnType> convertedType = VnRealType::Create(
                    converted.get(), VnReal::MinusInfinity(), nullptr, VnInteger(VnInteger::PlusInfinity), VnType::Fixpoints);
                const VnPtr<VnType> resultType = *x.Type() * *convertedType;
                VnModel* model = v->Terms().empty() ? nullptr : v->Terms().front().Base->Model();
                return MultiplyCurrency(x, y, resultType.get(), model, vCurrency->CurrencyCode(),
                                        uCurrency->CurrencyCode(), vPower);
            }
            const VnPtr<VnType> resultType = *x.Type() * *y.Type();
            return E::MultiplyRealReal(result, x, y, resultType.get());
        }
        break;
    default:
        break;
    }
    return VnErrorType::ValueErrorValue();
}

VnValue VnValue::RValue::MultiplyCurrency(const RValue& x, const RValue& y, const VnType* resultType, VnModel* model,
                                          const char* yCurrency, const char* xCurrency, int32_t power)
{
    if (Vn::Kernel::Operands::DimensionsDiffer(x, y))
        return VnErrorType::DimensionErrorValue();
    // y's amounts in x's currency, each converted once.
    const VnValue converted = Vn::Kernel::Operands::ConvertedAmounts(y, model, yCurrency, xCurrency, power);
    if (!converted)
        return VnErrorType::ValueErrorValue();
    VnValue result;
    return Vn::Kernel::Elementwise::MultiplyRealReal(result, x, *converted, resultType);
}

VnValue VnValue::RValue::MultiplyByInteger(const RValue& value, VnInteger n)
{
    switch (TypeKindOf(value)) {
    case VnType::ErrorKind:
        return VnValue(const_cast<RValue*>(&value));
    case VnType::MixedKind:
        return VnValue::MultiplyByInteger(value.Inner(), n);
    case VnType::IntegerKind:
        return VnIntegerType::CreateValue(VnIntegerType::Instance(), VnInteger::Multiply(value.ToInteger(), n));
    case VnType::RealKind:
        if (HasPointUnit(value))
            return VnErrorType::UnitErrorValue();
        return ScalarProduct(Vn::Kernel::Elementwise::MultiplyIntegerReal,
                             VnIntegerType::CreateValue(VnIntegerType::Instance(), n),
                             VnRealType::CreateValue(value.Type(), value.ToReal()), value.Type());
    default:
        return VnErrorType::ValueErrorValue();
    }
}

VnValue VnValue::RValue::MultiplyByReal(const RValue& value, VnReal r)
{
    switch (TypeKindOf(value)) {
    case VnType::ErrorKind:
        return VnValue(const_cast<RValue*>(&value));
    case VnType::MixedKind:
        return VnValue::MultiplyByReal(value.Inner(), r);
    case VnType::IntegerKind:
        return ScalarProduct(Vn::Kernel::Elementwise::MultiplyIntegerReal,
                             VnIntegerType::CreateValue(VnIntegerType::Instance(), value.ToInteger()),
                             VnRealType::CreateValue(VnRealType::Instance(), r), VnRealType::Instance());
    case VnType::RealKind:
        if (HasPointUnit(value))
            return VnErrorType::UnitErrorValue();
        return ScalarProduct(Vn::Kernel::Elementwise::MultiplyRealReal, VnRealType::CreateValue(value.Type(), value.ToReal()),
                             VnRealType::CreateValue(VnRealType::Instance(), r), value.Type()->UnboundedType().get());
    default:
        return VnErrorType::ValueErrorValue();
    }
}
