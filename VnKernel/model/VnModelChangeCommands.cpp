#include "model/VnModel.h"

#include "undo/VnUndoManager.h"

void VnModel::BeginChange()
{
    ++mChangeDepth;
}

void VnModel::EndChange(bool, bool)
{
    if (mChangeDepth < 1)
        return;
    if (--mChangeDepth == 0)
        EndChange();
}

void VnModel::BeginChangeCommand::Do(VnUndoManager& manager)
{
    manager.Add(VnPtr<VnUndoUnit>(new EndChangeCommand(mModel)));
    mModel->BeginChange();
}

void VnModel::EndChangeCommand::Do(VnUndoManager& manager)
{
    manager.Add(VnPtr<VnUndoUnit>(new BeginChangeCommand(mModel)));
    mModel->EndChange(true, false);
}

QString VnModel::Tag() const
{
    return QStringLiteral("VnModel");
}

bool VnModel::HasChildren() const
{
    return false;
}

bool VnModel::HasContents() const
{
    return false;
}
