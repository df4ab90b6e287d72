#pragma once

#include "base/VnPtr.h"
#include "undo/VnUndoUnit.h"

#include <QVector>

// A unit that groups the units recorded under it while it is open. Executing it executes the
// children newest first and collects their inverses in an opposite parent, so that the
// opposite replays them in the order in which they first ran.
class VnParentUndoUnit : public VnUndoUnit
{
public:
    VnParentUndoUnit() = default;
    ~VnParentUndoUnit() override;

    void Do(VnUndoManager& manager) override;
    void Covered() override;
    VnParentUndoUnit* AsParentUndoUnit() override { return this; }
    // False unless CanBeEmpty; then whether every child is empty.
    bool IsEmpty() const override;
    void Dump(QStringList& lines, int level) const override;

    virtual void BeforeDo(VnUndoManager& manager);
    virtual void AfterDo(VnUndoManager& manager);
    // A new, empty parent of the same kind that collects the inverses while this one runs.
    virtual VnParentUndoUnit* CreateOpposite() = 0;
    // 0: records the units added under it.
    virtual int RecordingState() const;
    virtual bool CanBeEmpty() const;

    // Children, newest first.
    int ChildCount() const { return mChildren.size(); }
    VnUndoUnit* Child(int index) const { return mChildren.at(mChildren.size() - 1 - index).get(); }
    // Whether the unit is a child at any depth.
    bool Contains(const VnUndoUnit* unit) const;

private:
    friend class VnUndoManager;

    // The innermost open parent at or below this one.
    VnParentUndoUnit* Innermost();
    void AddChild(VnPtr<VnUndoUnit> unit);
    // Closes parent among the open descendants; false when it is not below this one. Raises
    // VnSystemException when parent is not the innermost open one.
    bool Close(VnParentUndoUnit* parent, bool keep);
    // Closes the innermost open descendant; false when none is open.
    bool CloseInnermost(bool keep);

    VnPtr<VnParentUndoUnit> mOpenChild;
    // Oldest first; the newest is at the back.
    QVector<VnPtr<VnUndoUnit>> mChildren;
};
