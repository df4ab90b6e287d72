#pragma once

#include "base/VnPtr.h"
#include "selection/VnHSelectableSet.h"
#include "undo/VnCommand.h"

class VnDocument;

// Records the document's drop set: executing it records the same command with the flag
// inverted, then with the flag makes the recorded set the drop set, without it empties the
// drop set.
class VnSetDropSetCommand : public VnCommand
{
public:
    // The document is not owned and must outlive the command.
    VnSetDropSetCommand(VnPtr<VnHSelectableSet> selection, bool flag, VnDocument* document);
    ~VnSetDropSetCommand() override;

    void Do(VnUndoManager& manager) override;
    bool IsEmpty() const override { return true; }

    const VnPtr<VnHSelectableSet>& Selection() const { return mSelection; }
    bool Flag() const { return mFlag; }

private:
    VnPtr<VnHSelectableSet> mSelection;
    bool mFlag;
    VnDocument* mDocument;
};
