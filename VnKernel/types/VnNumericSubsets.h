#pragma once

#include "base/VnPtr.h"

#include <QVector>

#include <cstdint>

class VnType;

namespace Vn::Kernel {

// Raises VnUserException when a numeric type cannot list count points as subset members: it
// is not countable (unbounded or continuous), or count exceeds VnType::MaxSubsetMembers.
void CheckSubsetMembers(bool countable, int64_t count);

// The union and intersection of the subset forms (AsSubset) of two types.
VnPtr<VnType> SubsetUnion(const VnType& a, const VnType& b);
VnPtr<VnType> SubsetIntersection(const VnType& a, const VnType& b);

// The union and intersection of a numeric range with any type: the including type when one
// includes the other, the range form (UnionWith/IntersectionWith) with another range, else
// the subset forms.
VnPtr<VnType> RangeUnion(const VnType& range, const VnType& other);
VnPtr<VnType> RangeIntersection(const VnType& range, const VnType& other);

// map[j] = the other's ordinal of the range's value j, for j below the range's count and the
// map's size (the smaller type is walked).
void RangeOrdinalMap(const VnType& range, const VnType& other, QVector<int>& map);

}  // namespace Vn::Kernel
