#pragma once

#include "base/VnPtr.h"
#include "types/VnType.h"

// The model's multi-player engine, as far as the type system sets it: the role type (the
// list of the players' roles), or none.
class VnNgEngine
{
public:
    const VnType* RoleType() const { return mRoleType.get(); }
    // Also marks the engine as changed.
    void SetRoleType(VnConstPtr<VnType> type)
    {
        mRoleType = std::move(type);
        mChanged = true;
    }
    bool IsChanged() const { return mChanged; }
    void SetChanged(bool changed) { mChanged = changed; }

private:
    VnConstPtr<VnType> mRoleType;
    bool mChanged = false;
};
