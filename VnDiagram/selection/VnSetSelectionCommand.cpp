#include "selection/VnSetSelectionCommand.h"

#include "undo/VnUndoManager.h"

#include <utility>

VnSetSelectionCommand::VnSetSelectionCommand(VnPtr<VnHSelectableSet> selection, bool select)
    : mSelection(std::move(selection)), mSelect(select)
{
}

VnSetSelectionCommand::~VnSetSelectionCommand() = default;

void VnSetSelectionCommand::Do(VnUndoManager& manager)
{
    manager.Add(VnPtr<VnUndoUnit>(new VnSetSelectionCommand(mSelection, !mSelect)));
}
