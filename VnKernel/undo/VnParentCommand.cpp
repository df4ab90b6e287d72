#include "undo/VnParentCommand.h"

#include "model/VnModel.h"
#include "undo/VnUndoManager.h"
#include "undo/VnUndoManagerOwner.h"

VnParentCommand::VnParentCommand(const QString& description, VnUndoManagerOwner* owner)
    : mDescription(description), mOwner(owner)
{
    if (mOwner) {
        mModificationTime = mOwner->ModificationTime();
        mModifier = mOwner->Modifier();
    }
}

void VnParentCommand::AfterDo(VnUndoManager& manager)
{
    // Work queued for the end of the action records into the opposite command.
    if (VnModel* model = manager.Model(); model && manager.IsReplaying())
        model->EndChange();
    if (!mOwner || mOwner->IsDummy())
        return;
    mOwner->SetModificationTime(mModificationTime);
    mOwner->SetModifier(mModifier);
}

VnParentUndoUnit* VnParentCommand::CreateOpposite()
{
    return new VnParentCommand(mDescription, mOwner);
}
