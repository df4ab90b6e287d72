#include "VnNamedObject.h"

#include "model/VnModel.h"
#include "objects/VnNameForms.h"
#include "objects/VnNamedObjectCommands.h"
#include "undo/VnDoTransaction.h"

// The name and lock setters that the equation loader uses.

void VnNamedObject::SetNames(const VnNameForms& forms)
{
    BumpChangeCounter();
    SetNamesCommand command(this, forms, 1);
    VnDoTransaction::DoOrThrowInCurrentOrOwn(mModel, command);
}

void VnNamedObject::SetLockState(int state)
{
    const int current = HasAutoDefinitionLock() ? int(LockSettingAuto) : DefinitionLockState();
    if (state == current)
        return;
    BumpChangeCounter();
    LockDefinitionCommand command(this, state);
    VnDoTransaction::DoOrThrowInCurrentOrOwn(mModel, command);
}
