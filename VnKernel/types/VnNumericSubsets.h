#pragma once

#include "base/VnPtr.h"

#include <cstdint>

class VnType;

namespace Vn::Kernel {

// Raises VnUserException when a numeric type cannot list count points as subset members: it
// is not countable (unbounded or continuous), or count exceeds VnType::MaxSubsetMembers.
void CheckSubsetMembers(bool countable, int64_t count);

// The union and intersection of the subset forms (AsSubset) of two types.
VnPtr<VnType> SubsetUnion(const VnType& a, const VnType& b);
VnPtr<VnType> SubsetIntersection(const VnType& a, const VnType& b);

}  // namespace Vn::Kernel
