#pragma once

#include "base/VnShared.h"
#include "selection/VnSelectableSet.h"

// A counted holder of a copy of a selection set: transactions and their commands share one.
class VnHSelectableSet : public VnShared
{
public:
    explicit VnHSelectableSet(const VnSelectableSet& set) : mSet(set) {}
    ~VnHSelectableSet() override;

    const VnSelectableSet& Set() const { return mSet; }

private:
    VnSelectableSet mSet;
};
