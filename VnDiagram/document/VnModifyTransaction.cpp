#include "document/VnModifyTransaction.h"

#include "selection/VnSelectable.h"
#include "undo/VnParentCommand.h"
#include "undo/VnUndoManager.h"
#include "vnserializable.h"

VnModifyTransaction::VnModifyTransaction(VnUndoManager& manager, const VnSelectableSet& selection,
                                         const QString& description, bool flag)
    : VnDoTransaction(manager, new VnParentCommand(description, manager.FirstOwner()), flag)
    , mSelection(new VnHSelectableSet(selection))
    , mStartCommand(new VnSetSelectionCommand(mSelection, true))
{
    manager.Add(VnPtr<VnUndoUnit>(mStartCommand.get()));
}

VnModifyTransaction::~VnModifyTransaction() = default;

void VnModifyTransaction::SetSelection(const VnSelectableSet& set)
{
    mSelection = new VnHSelectableSet(set);
}

void VnModifyTransaction::WhenObjectDeleted(VnSerializable* object)
{
    const VnSelectable* selectable = dynamic_cast<const VnSelectable*>(object);
    if (!selectable || !mSelection->Set().Contains(selectable))
        return;
    VnSelectableSet set = mSelection->Set();
    set.Remove(selectable);
    SetSelection(set);
}

void VnModifyTransaction::End()
{
    try {
        Manager().Add(VnPtr<VnUndoUnit>(new VnSetSelectionCommand(mSelection, false)));
    } catch (...) {
        SetSucceeded(false);
        VnDoTransaction::End();
        throw;
    }
    mStartCommand.Reset();
    VnDoTransaction::End();
}
