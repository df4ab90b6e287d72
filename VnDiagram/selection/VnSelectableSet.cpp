#include "selection/VnSelectableSet.h"

#include <algorithm>

void VnSelectableSet::Add(VnSelectable* object)
{
    if (!object)
        return;
    mCurrent = mMembers.indexOf(object);
    if (mCurrent < 0) {
        mMembers.append(object);
        mCurrent = mMembers.size() - 1;
    }
}

void VnSelectableSet::Remove(const VnSelectable* object)
{
    const int index = mMembers.indexOf(const_cast<VnSelectable*>(object));
    if (index < 0)
        return;
    mMembers.remove(index);
    if (mCurrent > index || mCurrent >= mMembers.size())
        --mCurrent;
}

void VnSelectableSet::Clear()
{
    mMembers.clear();
    mCurrent = -1;
}

bool VnSelectableSet::Contains(const VnSelectable* object) const
{
    return mMembers.contains(const_cast<VnSelectable*>(object));
}
