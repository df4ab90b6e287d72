#include "types/VnNumericSubsets.h"

#include "base/VnException.h"
#include "types/VnType.h"

#include <QObject>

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

}  // namespace Vn::Kernel
