#include "types/VnType.h"

#include "tokens/VnTokenlist.h"
#include "types/VnListSubrangeType.h"

namespace {

// a ≤ b by the three-valued comparison of values, holding only when it answers true.
bool ValueAtMost(const VnValue& a, const VnValue& b)
{
    return VnValue::IsTrue(VnValue::LessOrEqualTo(a, b));
}

bool SameBaseType(const VnType& a, const VnType& b)
{
    const VnPtr<VnType> x = a.BaseType();
    const VnPtr<VnType> y = b.BaseType();
    return x && x == y;
}

}  // namespace

bool VnType::HasSameElements(const VnType& other) const
{
    if (this == &other)
        return true;
    if (!SameBaseType(*this, other))
        return false;
    if ((IsRange() && other.IsRange()) || (IsSubset() && other.IsSubset()))
        return SamePointsAs(other);
    const VnType* range = IsList() && other.IsRange() ? &other : other.IsList() && IsRange() ? this : nullptr;
    if (range) {
        // A list and a run of a list: the same elements when the run starts at the first.
        return range->CastToListSubrange()->Start() == 0 && Cardinality() == other.Cardinality();
    }
    const VnType& countableSide = IsSubset() ? other : *this;
    if (!countableSide.Countable())
        return false;
    const int n = Cardinality();
    if (n != other.Cardinality())
        return false;
    for (int i = n - 1; i >= 0; --i) {
        if (!((*this)[i] == other[i]))
            return false;
    }
    return true;
}

bool VnType::IsIncludedIn(const VnType& other) const
{
    if (this == &other)
        return true;
    if (!SameBaseType(*this, other))
        return false;
    const int n = Cardinality();
    if (n == 0)
        return true;
    if (IsSubset() == other.IsSubset())
        return FitsCoarserIn(other);
    if (n == -1)
        return false;
    const int m = other.Cardinality();
    if (m >= 0 && m < n)
        return false;
    if (other.HasLowerBound() && !ValueAtMost(other.FirstValue(), FirstValue()))
        return false;
    if (other.HasUpperBound() && !ValueAtMost(LastValue(), other.LastValue()))
        return false;
    if (other.Continuous())
        return true;
    // From both ends inward: a value outside is usually found at an end.
    for (int low = 0, high = n - 1; low <= high; ++low, --high) {
        if (!other.Contains((*this)[low]))
            return false;
        if (high != low && !other.Contains((*this)[high]))
            return false;
    }
    return true;
}

bool VnType::IsSectionOf(const VnType& other) const
{
    if (this == &other)
        return true;
    if (!SameBaseType(*this, other))
        return false;
    if (IsSubset() == other.IsSubset())
        return FitsIn(other);
    if (IsSubset() && !other.Countable())
        return false;
    if (!Countable())
        return false;
    if (other.Cardinality() == 0)
        return true;
    if (Cardinality() == 0)
        return false;
    if (!ValueAtMost(other.FirstValue(), FirstValue()) || !ValueAtMost(LastValue(), other.LastValue()))
        return false;
    const VnReal first = other.RealOrdinalEx(FirstValue());
    const VnReal last = other.RealOrdinalEx(LastValue());
    if (VnReal::IsNaN(first) || VnReal::IsNaN(last))
        return false;
    const int g = static_cast<int>(first.value);
    const int e = static_cast<int>(last.value);
    for (int i = g; i <= e; ++i) {
        if (!((*this)[i - g] == other[i]))
            return false;
    }
    if (IsInterval()) {
        VnValue end;
        EndValueAt(e - g, end);
        if (other.IsInterval()) {
            VnValue otherEnd;
            other.EndValueAt(e, otherEnd);
            return end == otherEnd;
        }
        return e + 1 < other.Cardinality() && end == other[e + 1];
    }
    return true;
}

void VnType::RangeTokens(VnTokenlist& tokens, const VnValue& first, const VnValue& last) const
{
    const int layout = static_cast<int>(VnTokenRef::One.Layout());
    ToTokens(tokens, first, layout);
    if (first == last)
        return;
    tokens.AppendKeywordTo(VnTokenRef::One);
    ToTokens(tokens, last, layout);
}
