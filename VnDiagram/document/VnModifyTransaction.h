#pragma once

#include "base/VnPtr.h"
#include "selection/VnHSelectableSet.h"
#include "selection/VnSetSelectionCommand.h"
#include "undo/VnDoTransaction.h"

#include <QString>

class VnSelectableSet;

// The transaction of an editing action: one undo entry with the description shown in the Undo
// and Redo menus, recording the selection at its start and at its end so that undo and redo
// restore them.
class VnModifyTransaction : public VnDoTransaction
{
public:
    VnModifyTransaction(VnUndoManager& manager, const VnSelectableSet& selection, const QString& description,
                        bool flag);

    // The selection to restore on redo; the start keeps the selection given to the constructor.
    void SetSelection(const VnSelectableSet& set);
    const VnSelectableSet& Selection() const { return mSelection->Set(); }

    // A deleted object leaves the selection, so that redo does not select it.
    void WhenObjectDeleted(VnSerializable* object) override;

protected:
    ~VnModifyTransaction() override;
    // Records the selection at the end, then ends the base.
    void End() override;

private:
    VnPtr<VnHSelectableSet> mSelection;
    VnPtr<VnSetSelectionCommand> mStartCommand;
};
