#include "types/VnListSubrangeType.h"

#include "types/VnIntegerType.h"
#include "types/VnListType.h"

VnPtr<VnType> VnListSubrangeType::WithKindOf(const VnType& other) const
{
    return other.BaseType().get() == mBase.get() ? Self() : nullptr;
}

VnPtr<VnType> VnListSubrangeType::WithSuperset(const VnType& superset) const
{
    if (superset.Kind() == IntegerKind)
        return new VnIntegerType(VnInteger(mStart), VnInteger(1), VnInteger(mCount));
    if (&superset == mBase.get())
        return Self();
    return new VnListSubrangeType(superset.CastToList(), mStart, mCount, mOwner);
}
