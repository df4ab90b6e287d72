#include "types/VnListSubrangeType.h"

#include "types/VnListType.h"

VnPtr<VnType> VnListSubrangeType::ClampedToBase() const
{
    const int64_t size = mBase->Cardinality();
    if (size < mCount)
        return new VnListSubrangeType(mBase.get(), 0, static_cast<int>(size), mOwner);
    if (mStart < 0)
        return new VnListSubrangeType(mBase.get(), 0, mCount, mOwner);
    if (End() > size)
        // The run keeps its size and moves back to end at the last element.
        return new VnListSubrangeType(mBase.get(), static_cast<int>(size - mCount), mCount, mOwner);
    return Self();
}
