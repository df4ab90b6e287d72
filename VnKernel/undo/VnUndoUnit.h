#pragma once

#include "base/VnShared.h"

#include <QString>
#include <QStringList>

class VnParentUndoUnit;
class VnUndoManager;

// A unit of undo: a change carried out through Do that records, while it runs, the unit that
// takes it back. The same Do serves first execution, undo and redo. Units are counted; the
// undo manager and parent units hold recorded ones.
class VnUndoUnit : public VnShared
{
public:
    VnUndoUnit() = default;
    ~VnUndoUnit() override;

    // Makes the change and records its inverse through the manager (Add, or Open and Close).
    virtual void Do(VnUndoManager& manager) = 0;
    // The text of the Undo and Redo menu entries; the run-time class name by default.
    virtual QString Description() const;
    // Called on the newest unit of a stack or parent just before a newer one goes above it.
    virtual void Covered();
    virtual VnParentUndoUnit* AsParentUndoUnit();
    // True for units that only carry bookkeeping and change no content.
    virtual bool IsEmpty() const;
    virtual QString ClassName() const;
    // Appends level tabs and the class name.
    virtual void Dump(QStringList& lines, int level) const;
};
