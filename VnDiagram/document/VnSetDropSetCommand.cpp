#include "document/VnSetDropSetCommand.h"

#include "document/VnDocument.h"
#include "undo/VnUndoManager.h"

#include <utility>

VnSetDropSetCommand::VnSetDropSetCommand(VnPtr<VnHSelectableSet> selection, bool flag, VnDocument* document)
    : mSelection(std::move(selection)), mFlag(flag), mDocument(document)
{
}

VnSetDropSetCommand::~VnSetDropSetCommand() = default;

void VnSetDropSetCommand::Do(VnUndoManager& manager)
{
    manager.Add(VnPtr<VnUndoUnit>(new VnSetDropSetCommand(mSelection, !mFlag, mDocument)));
    if (mFlag)
        mDocument->SetDropSet(mSelection->Set());
    else
        mDocument->ClearDropSet();
}
