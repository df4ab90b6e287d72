#include "undo/VnParentUndoUnit.h"

#include "base/VnException.h"
#include "undo/VnUndoManager.h"

namespace {
const char* const kUndoSourceFile = "VnDiagram/VnUndo";
}

VnParentUndoUnit::~VnParentUndoUnit()
{
    mChildren.clear();
    mOpenChild = nullptr;
}

void VnParentUndoUnit::Do(VnUndoManager& manager)
{
    // Children run newest first, each under a reference of its own.
    const QVector<VnPtr<VnUndoUnit>> children = mChildren;
    if (manager.RecordingState() == 1) {
        BeforeDo(manager);
        for (int i = children.size() - 1; i >= 0; --i)
            children.at(i)->Do(manager);
        AfterDo(manager);
        return;
    }
    VnPtr<VnParentUndoUnit> opposite(CreateOpposite());
    manager.Open(opposite.get());
    try {
        BeforeDo(manager);
        for (int i = children.size() - 1; i >= 0; --i)
            children.at(i)->Do(manager);
        AfterDo(manager);
    } catch (...) {
        manager.Close(opposite.get(), true);
        throw;
    }
    manager.Close(opposite.get(), true);
}

void VnParentUndoUnit::Covered()
{
    if (!mChildren.isEmpty())
        mChildren.last()->Covered();
}

bool VnParentUndoUnit::IsEmpty() const
{
    if (!CanBeEmpty())
        return false;
    for (const VnPtr<VnUndoUnit>& child : mChildren)
        if (!child->IsEmpty())
            return false;
    return true;
}

void VnParentUndoUnit::Dump(QStringList& lines, int level) const
{
    VnUndoUnit::Dump(lines, level);
    for (int i = mChildren.size() - 1; i >= 0; --i)
        mChildren.at(i)->Dump(lines, level + 1);
}

void VnParentUndoUnit::BeforeDo(VnUndoManager&) {}

void VnParentUndoUnit::AfterDo(VnUndoManager&) {}

int VnParentUndoUnit::RecordingState() const
{
    return 0;
}

bool VnParentUndoUnit::CanBeEmpty() const
{
    return false;
}

bool VnParentUndoUnit::Contains(const VnUndoUnit* unit) const
{
    for (const VnPtr<VnUndoUnit>& child : mChildren) {
        if (child.get() == unit)
            return true;
        if (VnParentUndoUnit* parent = child->AsParentUndoUnit(); parent && parent->Contains(unit))
            return true;
    }
    return false;
}

VnParentUndoUnit* VnParentUndoUnit::Innermost()
{
    VnParentUndoUnit* unit = this;
    while (unit->mOpenChild)
        unit = unit->mOpenChild.get();
    return unit;
}

void VnParentUndoUnit::AddChild(VnPtr<VnUndoUnit> unit)
{
    if (!mChildren.isEmpty())
        mChildren.last()->Covered();
    mChildren.append(std::move(unit));
}

bool VnParentUndoUnit::Close(VnParentUndoUnit* parent, bool keep)
{
    if (!mOpenChild)
        return false;
    if (mOpenChild->Close(parent, keep))
        return true;
    if (mOpenChild.get() != parent)
        throw VnSystemException(239, kUndoSourceFile, QStringLiteral("VnParentUndoUnit::Close - Invalid argument"));
    VnPtr<VnParentUndoUnit> closed = std::move(mOpenChild);
    mOpenChild = nullptr;
    if (keep)
        AddChild(VnPtr<VnUndoUnit>(closed.get()));
    return true;
}

bool VnParentUndoUnit::CloseInnermost(bool keep)
{
    if (!mOpenChild)
        return false;
    if (mOpenChild->CloseInnermost(keep))
        return true;
    VnPtr<VnParentUndoUnit> closed = std::move(mOpenChild);
    mOpenChild = nullptr;
    if (keep)
        AddChild(VnPtr<VnUndoUnit>(closed.get()));
    return true;
}
