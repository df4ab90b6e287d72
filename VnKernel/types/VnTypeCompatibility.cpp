#include "types/VnType.h"

namespace {

// Both types have the same basic type (the same object).
bool SameBasicType(const VnType& a, const VnType& b)
{
    const VnPtr<VnType> x = a.BaseType();
    const VnPtr<VnType> y = b.BaseType();
    return x && x == y;
}

}  // namespace

// Every type but the numeric ones answers the three tests by its basic type; list types and
// list subranges refuse ConformsTo, and the mixed type conforms to everything.

bool VnType::CompatibleWith(const VnType& other) const
{
    return SameBasicType(*this, other);
}

bool VnType::ConformsTo(const VnType& other) const
{
    return SameBasicType(*this, other);
}

bool VnType::SourceCompatible(const VnType& other) const
{
    return SameBasicType(*this, other);
}

bool VnType::AcceptsType(const VnType& other, bool) const
{
    return SourceCompatible(other);
}
