#pragma once

#include "base/VnShared.h"

class VnUndoManager;

// A unit of undo: a change that can be carried out through Do and that records, while it
// runs, the unit that takes it back. Units are counted; the undo manager holds recorded ones.
class VnUndoUnit : public VnShared
{
public:
    VnUndoUnit() = default;
    ~VnUndoUnit() override;

    // Carries out the change; while the manager records, hands it the inverse unit.
    virtual void Do(VnUndoManager& manager) = 0;
};
