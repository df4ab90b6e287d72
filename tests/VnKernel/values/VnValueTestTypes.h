#pragma once

#include "types/VnType.h"
#include "values/VnArrayValue.h"
#include "values/VnDimensions.h"
#include "values/VnScalarValue.h"
#include "values/VnValue.h"

#include <cstdint>
#include <cstring>

namespace {

// A type of one kind; a list type has count members whose values are enumeration scalars.
// Types of one kind are compatible, and so are the integer and real kinds.
class ValueTestType : public VnType
{
public:
    explicit ValueTestType(int kind, int32_t count = 0) : mKind(kind), mCount(count) {}
    int Kind() const override { return mKind; }
    bool Equals(const VnType& other) const override { return static_cast<const ValueTestType&>(other).mCount == mCount; }
    bool IsCompatible(const VnType& other) const override
    {
        const auto numeric = [](int kind) { return kind == IntegerKind || kind == RealKind; };
        return other.Kind() == mKind || (numeric(mKind) && numeric(other.Kind()));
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

// The built-in type of a kind: the one registered, or a test type registered now.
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

}  // namespace
