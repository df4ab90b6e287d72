#pragma once

#include "undo/VnCommand.h"

class VnSerializable;

// Ends an object and records an undelete command that holds its XML, its creator and its
// memory block, so that undo rebuilds it at the same address.
class VnDeleteCommand : public VnCommand
{
public:
    // flag is passed to OnDeleted and OnUndeleted and, when true, makes the object the one
    // being deleted while the command runs.
    VnDeleteCommand(VnSerializable* object, bool flag);

    // Does nothing when the object is null (also the second time).
    void Do(VnUndoManager& manager) override;
    void SetObject(VnSerializable* object) { mObject = object; }
    VnSerializable* Object() const { return mObject; }

    // The object a delete command with flag true deletes now; null otherwise.
    static VnSerializable* ObjectBeingDeleted() { return sObjectBeingDeleted; }

private:
    VnSerializable* mObject;
    bool mFlag;

    static inline VnSerializable* sObjectBeingDeleted = nullptr;
};
