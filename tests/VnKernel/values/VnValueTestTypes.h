#pragma once

#include "types/VnErrorType.h"
#include "types/VnIntegerType.h"
#include "types/VnLogicalType.h"
#include "types/VnMixedType.h"
#include "types/VnRealType.h"
#include "types/VnStringType.h"
#include "types/VnType.h"
#include "units/VnBaseUnit.h"
#include "units/VnUnit.h"
#include "values/VnArrayValue.h"
#include "values/VnDimensions.h"
#include "values/VnScalarValue.h"
#include "values/VnValue.h"

#include "VnTestType.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace {

const double Inf = std::numeric_limits<double>::infinity();
constexpr int32_t EmptyCode = VnCode32::Empty;
constexpr int32_t ErrorCode = VnCode32::Error;

// A type of one kind; a list type has count members whose values are enumeration scalars.
// Types of one kind are compatible, and so are the integer and real kinds.
// Types of one kind are compatible (CompatibleWith), list types only when their counts agree.
class ValueTestType : public VnTestType
{
public:
    explicit ValueTestType(int kind, int32_t count = 0) : mKind(kind), mCount(count) {}
    int Kind() const override { return mKind; }
    VnPtr<VnType> UnboundedType() const override { return VnPtr<VnType>(const_cast<ValueTestType*>(this)); }
    VnPtr<VnType> BaseType() const override { return UnboundedType(); }
    VnPtr<VnType> CreateLevelType(int level) const override { return level == 0 ? UnboundedType() : VnPtr<VnType>(); }
    bool Equals(const VnType& other) const override { return static_cast<const ValueTestType&>(other).mCount == mCount; }
    bool IsCompatible(const VnType& other) const override
    {
        const auto numeric = [](int kind) { return kind == IntegerKind || kind == RealKind; };
        return other.Kind() == mKind || (numeric(mKind) && numeric(other.Kind()));
    }
    bool CompatibleWith(const VnType& other) const override
    {
        if (other.Kind() != mKind)
            return false;
        const auto* test = dynamic_cast<const ValueTestType*>(&other);
        return mKind != ListKind || (test && test->mCount == mCount);
    }
    int32_t ElementCount() const override { return mCount; }
    int32_t OrdinalOf(const VnValue& value) const override
    {
        const int32_t code = value ? value->ToEnumeration().code : -1;
        return code >= 0 && code < mCount ? code : -1;
    }

private:
    int mKind;
    int32_t mCount;
};

// The built-in type of a kind: the shared instance, or for lists a test type registered now.
inline const VnType* BuiltInOf(int kind)
{
    if (!VnType::BuiltIn(kind))
        VnType::RegisterBuiltIn(new ValueTestType(kind));
    return VnType::BuiltIn(kind);
}

inline void RegisterTestBuiltIns()
{
    for (int kind = 0; kind < VnType::KindCount; ++kind)
        BuiltInOf(kind);
}

inline uint64_t BitsOf(double x)
{
    return VnReal::Bits(x);
}

inline VnDimensions ListDimensions(const std::vector<VnPtr<VnType>>& types)
{
    VnDimensions list;
    for (const VnPtr<VnType>& type : types)
        list.Append(VnDimension(type.get(), nullptr, false));
    return list;
}

// Scalars of the shared types, and of a given type where one is passed.
inline VnValue MakeReal(double x, const VnType* type = nullptr)
{
    return VnValue(new VnScalarValue<VnReal>(type ? type : VnRealType::Instance(), VnReal(x)));
}
inline VnValue MakeInteger(int32_t x)
{
    return VnValue(new VnScalarValue<VnInteger>(VnIntegerType::Instance(), VnInteger(x)));
}
inline VnValue MakeLogical(int32_t x)
{
    return VnValue(new VnScalarValue<VnLogical>(VnLogicalType::Instance(), VnLogical(x)));
}
inline VnValue MakeError(int32_t x)
{
    return VnValue(new VnScalarValue<VnError>(VnErrorType::Instance(), VnError(x)));
}
inline VnValue MakeText(const QString& x)
{
    return VnValue(new VnScalarValue<QString>(VnStringType::Instance(), x));
}
inline VnValue MakeMixed(const VnValue& inner)
{
    return VnValue(new VnScalarValue<VnValue>(VnMixedType::Instance(), inner));
}
inline VnValue MakeListElement(int32_t x, const VnType* list)
{
    return VnValue(new VnScalarValue<VnEnumeration>(list, VnEnumeration(x)));
}

// The unit of one base unit to the power 1, of the given kind.
inline VnConstPtr<VnUnit> BaseUnitOf(const VnBaseUnit* base, uint8_t kind = VnUnit::Ordinary, double scale = 1.0)
{
    return VnConstPtr<VnUnit>(new VnUnit(VnUnit::BaseTerms{{1, VnConstPtr<VnBaseUnit>(base)}}, scale, 0.0, kind));
}

// An unbounded real type of the unit.
inline VnPtr<VnType> RealTypeOf(const VnUnit* unit)
{
    return VnRealType::Create(unit, VnReal::MinusInfinity(), nullptr, VnInteger(VnCode32::PlusInfinity), VnType::Fixpoints);
}

}  // namespace
