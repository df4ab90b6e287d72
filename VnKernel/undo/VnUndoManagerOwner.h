#pragma once

#include "base/VnPtr.h"

#include <QDateTime>
#include <QString>

class VnModel;
class VnUndoUnit;

// An object that an undo manager tells of its history and transactions: the document, and the
// auxiliary owners (chart and table window listeners, source models), which answer IsDummy
// with true. Every operation does nothing or answers a neutral value by default.
class VnUndoManagerOwner
{
public:
    virtual ~VnUndoManagerOwner();

    virtual void WhenEnableGuardStarts();
    virtual void WhenUndoStateChanged();
    virtual void WhenTransactionClosed(bool tookEffect);
    virtual void WhenTransactionOpening();
    virtual void WhenTransactionOpened();
    // For every element started while a reading pass bound to the manager runs.
    virtual void WhenElementRead();
    virtual void WhenRevertStarting();
    virtual void WhenRevertFinished();
    // Decides whether the manager is the main or a dummy undo manager.
    virtual bool IsDummy() const;
    // The model the owner edits, or null.
    virtual VnModel* Model() const;
    // Whether a successful transaction stamps the modification time and modifier.
    virtual bool StampsModification() const;
    virtual QString Modifier() const;
    virtual QDateTime ModificationTime() const;
    virtual void SetModifier(const QString& modifier);
    virtual void SetModificationTime(const QDateTime& time);
    // The command that records the owner's drop set with the flag (true: executing it makes the
    // recorded set the drop set again; false: empties the drop set); null for an owner without
    // a drop set.
    virtual VnPtr<VnUndoUnit> DropSetCommand(bool flag);
};
