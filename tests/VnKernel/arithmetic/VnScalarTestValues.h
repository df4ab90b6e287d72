#pragma once

#include "VnElementTestSupport.h"

#include "types/VnErrorType.h"
#include "types/VnIntegerType.h"
#include "types/VnLogicalType.h"
#include "types/VnMixedType.h"
#include "types/VnRealType.h"
#include "types/VnStringType.h"
#include "units/VnBaseUnit.h"
#include "units/VnUnit.h"
#include "values/VnScalarValue.h"

#include <QString>

#include <cstdint>
#include <limits>

// Scalars of the built-in types and the types they need, for the tests of value arithmetic.
namespace ElementTest {

// The list type of the list scalars L: five elements.
inline const VnPtr<VnType>& ListOfFive()
{
    static const VnPtr<VnType> list(new TestListType(5));
    return list;
}

// The unit of one base unit to the power 1.
inline VnConstPtr<VnUnit> UnitOf(const VnBaseUnit* base, uint8_t kind = VnUnit::Ordinary)
{
    return VnConstPtr<VnUnit>(new VnUnit(VnUnit::BaseTerms{{1, VnConstPtr<VnBaseUnit>(base)}}, 1.0, 0.0, kind));
}

// The unbounded real type of the unit.
inline VnPtr<VnType> RealType(const VnConstPtr<VnUnit>& unit)
{
    return VnRealType::Create(unit.get(), VnReal::MinusInfinity(), nullptr, VnInteger(VnInteger::PlusInfinity),
                              VnType::Fixpoints);
}

// A real of the unbounded type of the unit, made by the type's CreateValue.
inline VnValue RealInUnit(const VnUnit* unit, double x)
{
    const VnPtr<VnType> type = VnRealType::Create(unit, -std::numeric_limits<double>::infinity(), nullptr,
                                                  VnInteger(VnInteger::PlusInfinity), 8);
    return VnRealType::CreateValue(type.get(), x);
}

// Scalars: integer, real (of the built-in real type unless a type is given), error, text,
// element of ListOfFive, logical and mixed.
inline VnValue I(int32_t x) { return new VnScalarValue<VnInteger>(VnIntegerType::Instance(), VnInteger(x)); }
inline VnValue R(double x, const VnPtr<VnType>& type = nullptr)
{
    return new VnScalarValue<VnReal>(type ? type.get() : VnRealType::Instance(), VnReal(x));
}
inline VnValue E(int32_t code) { return new VnScalarValue<VnError>(VnErrorType::Instance(), VnError(code)); }
inline VnValue Txt(const QString& text) { return new VnScalarValue<QString>(VnStringType::Instance(), text); }
inline VnValue L(int32_t code) { return new VnScalarValue<VnEnumeration>(ListOfFive().get(), VnEnumeration(code)); }
inline VnValue B(int32_t code) { return new VnScalarValue<VnLogical>(VnLogicalType::Instance(), VnLogical(code)); }
inline VnValue M(const VnValue& inner) { return new VnScalarValue<VnValue>(VnMixedType::Instance(), inner); }

// Scalars made by the built-in types' CreateValue.
inline VnValue IntegerValue(int32_t code) { return VnIntegerType::CreateValue(VnIntegerType::Instance(), code); }
inline VnValue LogicalValue(int32_t code) { return VnLogicalType::CreateValue(VnLogicalType::Instance(), code); }
inline VnValue ErrorValue(int32_t code)
{
    return new VnScalarValue<VnError>(VnErrorType::Instance(), VnError(code));
}

}  // namespace ElementTest
