#pragma once

#include "base/VnPtr.h"
#include "selection/VnHSelectableSet.h"
#include "undo/VnCommand.h"

// Records a selection at a fixed moment of an action: executing it records the same command
// with the flag inverted, so that undo and redo meet the selection of each end of the action.
class VnSetSelectionCommand : public VnCommand
{
public:
    VnSetSelectionCommand(VnPtr<VnHSelectableSet> selection, bool select);
    ~VnSetSelectionCommand() override;

    void Do(VnUndoManager& manager) override;
    bool IsEmpty() const override { return true; }

    const VnPtr<VnHSelectableSet>& Selection() const { return mSelection; }
    // True when executing the command is to select the recorded set.
    bool Selects() const { return mSelect; }

private:
    VnPtr<VnHSelectableSet> mSelection;
    bool mSelect;
};
