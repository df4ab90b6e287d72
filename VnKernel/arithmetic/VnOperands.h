#pragma once

#include "arithmetic/VnUnitOf.h"
#include "types/VnRealType.h"
#include "types/VnType.h"
#include "units/VnCurrency.h"
#include "units/VnUnit.h"
#include "values/VnDimensions.h"
#include "values/VnValue.h"

#include <cstdint>

// What the arithmetic of two values looks at in its operands.
namespace Vn::Kernel::Operands {

inline int KindOf(const VnValue::RValue& value)
{
    return value.Type() ? value.Type()->Kind() : value.ElementKind();
}

// The kind of the value's type; the error kind for a value without a type.
inline int TypeKindOf(const VnValue::RValue& value)
{
    return value.Type() ? value.Type()->Kind() : VnType::ErrorKind;
}

// The unit of the value's type; VnUnit::One when the type has none (or there is no type).
inline VnConstPtr<VnUnit> UnitOfValue(const VnValue::RValue& value)
{
    VnConstPtr<VnUnit> unit = value.Type() ? value.Type()->Unit() : VnConstPtr<VnUnit>();
    return unit ? unit : VnConstPtr<VnUnit>(VnUnit::One());
}

enum class UnitClass {
    Dimensionless,  // no base-unit terms
    Ordinary,       // base units, kind byte 0
    Point,          // base units, a point unit such as a date
};

inline UnitClass ClassOf(const VnUnit& unit)
{
    if (!unit.HasBaseUnits())
        return UnitClass::Dimensionless;
    return unit.IsPointUnit() ? UnitClass::Point : UnitClass::Ordinary;
}

inline bool IsMonthsPoint(const VnUnit& u) { return VnUnit::IsBaseUnitOfKind(u, VnBaseUnit::MonthId, VnUnit::Point); }
inline bool IsSecondsPoint(const VnUnit& u) { return VnUnit::IsBaseUnitOfKind(u, VnBaseUnit::SecondId, VnUnit::Point); }
inline bool IsMonths(const VnUnit& u) { return VnUnit::IsBaseUnitOfKind(u, VnBaseUnit::MonthId, VnUnit::Ordinary); }
inline bool IsSeconds(const VnUnit& u) { return VnUnit::IsBaseUnitOfKind(u, VnBaseUnit::SecondId, VnUnit::Ordinary); }

// The unbounded real type of the unit.
inline VnPtr<VnType> RealTypeOf(const VnUnit& unit)
{
    return VnRealType::Create(&unit, VnReal::MinusInfinity(), nullptr, VnInteger(VnInteger::PlusInfinity),
                              VnType::Fixpoints);
}

// A new real value of the operand's layout whose elements are the operand's amounts converted
// between the currencies (each once); null when the operand holds no reals.
inline VnValue ConvertedAmounts(const VnValue::RValue& operand, VnModel* model, const char* sourceCurrency,
                                const char* targetCurrency, int32_t power)
{
    if (operand.ElementKind() != VnType::RealKind)
        return VnValue();
    VnValue converted = operand.Clone();
    auto* amounts = static_cast<VnReal*>(converted->ElementData());
    const uint32_t count = converted->DimensionCount() == 0 ? 1 : converted->ElementCount();
    for (uint32_t i = 0; i < count; ++i)
        amounts[i] = VnCurrency::Convert(amounts[i], model, sourceCurrency, targetCurrency, power);
    return converted;
}

// Two arrays whose dimensions differ.
inline bool DimensionsDiffer(const VnValue::RValue& a, const VnValue::RValue& b)
{
    return a.DimensionCount() > 0 && b.DimensionCount() > 0 && !a.Dimensions().HasSameDimensions(b.Dimensions());
}

}  // namespace Vn::Kernel::Operands
