#include "types/VnNumericSubsets.h"

#include "base/VnException.h"
#include "types/VnType.h"

#include <QObject>

#include <algorithm>

namespace Vn::Kernel {

void CheckSubsetMembers(bool countable, int64_t count)
{
    if (!countable)
        throw VnUserException(QObject::tr("The values of an unbounded or continuous type cannot be listed."));
    if (count > VnType::MaxSubsetMembers)
        throw VnUserException(QObject::tr("A type with %1 elements is too large to be listed; at most %2 elements can be.")
                                  .arg(count)
                                  .arg(VnType::MaxSubsetMembers));
}

VnPtr<VnType> SubsetUnion(const VnType& a, const VnType& b)
{
    const VnPtr<VnType> x = a.AsSubset();
    const VnPtr<VnType> y = b.AsSubset();
    return x && y ? x->UnionWith(*y) : nullptr;
}

VnPtr<VnType> SubsetIntersection(const VnType& a, const VnType& b)
{
    const VnPtr<VnType> x = a.AsSubset();
    const VnPtr<VnType> y = b.AsSubset();
    return x && y ? x->IntersectionWith(*y) : nullptr;
}

VnPtr<VnType> RangeUnion(const VnType& range, const VnType& other)
{
    if (&other == &range)
        return VnPtr<VnType>(const_cast<VnType*>(&range));
    if (range.IsIncludedIn(other))
        return VnPtr<VnType>(const_cast<VnType*>(&other));
    if (other.IsIncludedIn(range))
        return VnPtr<VnType>(const_cast<VnType*>(&range));
    if (other.IsRange())
        return range.UnionWith(other);
    return SubsetUnion(range, other);
}

VnPtr<VnType> RangeIntersection(const VnType& range, const VnType& other)
{
    if (&other == &range)
        return VnPtr<VnType>(const_cast<VnType*>(&range));
    if (other.IsRange())
        return range.IntersectionWith(other);
    return SubsetIntersection(range, other);
}

void RangeOrdinalMap(const VnType& range, const VnType& other, QVector<int>& map)
{
    const int m = other.Cardinality();
    const int k = std::min(range.Cardinality(), map.size());
    map.detach();
    if (m < k) {
        for (int b = m - 1; b >= 0; --b) {
            const int i = range.Ordinal(other[b]);
            if (i >= 0 && i < k)
                map[i] = b;
        }
    } else {
        for (int j = k - 1; j >= 0; --j)
            map[j] = other.Ordinal(range[j]);
    }
}

}  // namespace Vn::Kernel
