#include "VnNamedObject.h"

#include "undo/VnUndoUnit.h"

// List-member operations that only list elements and named types answer.

void VnNamedObject::SetListType(VnType*) {}

void VnNamedObject::QueueCommand(const VnPtr<VnUndoUnit>&) {}
