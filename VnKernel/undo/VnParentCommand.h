#pragma once

#include "undo/VnParentUndoUnit.h"

#include <QDateTime>
#include <QString>

class VnUndoManagerOwner;

// The parent unit of one user action. It may be empty: an action that recorded only
// bookkeeping units took no effect. Undoing or redoing it ends the model's change inside it and
// gives the owner back the modification time and modifier it had when the command was made.
class VnParentCommand : public VnParentUndoUnit
{
public:
    // The owner may be null; it must outlive the command otherwise.
    VnParentCommand(const QString& description, VnUndoManagerOwner* owner);

    QString Description() const override { return mDescription; }
    void AfterDo(VnUndoManager& manager) override;
    VnParentUndoUnit* CreateOpposite() override;
    bool CanBeEmpty() const override { return true; }

private:
    QString mDescription;
    VnUndoManagerOwner* mOwner;
    QDateTime mModificationTime;
    QString mModifier;
};
