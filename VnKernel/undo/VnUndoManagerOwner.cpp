#include "undo/VnUndoManagerOwner.h"

#include "undo/VnUndoUnit.h"

VnUndoManagerOwner::~VnUndoManagerOwner() = default;

void VnUndoManagerOwner::WhenEnableGuardStarts() {}
void VnUndoManagerOwner::WhenUndoStateChanged() {}
void VnUndoManagerOwner::WhenTransactionClosed(bool) {}
void VnUndoManagerOwner::WhenTransactionOpening() {}
void VnUndoManagerOwner::WhenTransactionOpened() {}
void VnUndoManagerOwner::WhenElementRead() {}
void VnUndoManagerOwner::WhenRevertStarting() {}
void VnUndoManagerOwner::WhenRevertFinished() {}

bool VnUndoManagerOwner::IsDummy() const
{
    return false;
}

VnModel* VnUndoManagerOwner::Model() const
{
    return nullptr;
}

bool VnUndoManagerOwner::StampsModification() const
{
    return false;
}

QString VnUndoManagerOwner::Modifier() const
{
    return QString();
}

QDateTime VnUndoManagerOwner::ModificationTime() const
{
    return QDateTime();
}

void VnUndoManagerOwner::SetModifier(const QString&) {}
void VnUndoManagerOwner::SetModificationTime(const QDateTime&) {}

VnPtr<VnUndoUnit> VnUndoManagerOwner::DropSetCommand(bool)
{
    return nullptr;
}
