#include "undo/VnDeleteCommand.h"

#include "undo/VnTransaction.h"
#include "undo/VnUndeleteCommand.h"
#include "undo/VnUndoManager.h"
#include "vnserializable.h"

#include <QTextStream>

#include <new>
#include <utility>

VnDeleteCommand::VnDeleteCommand(VnSerializable* object, bool flag) : mObject(object), mFlag(flag) {}

void VnDeleteCommand::Do(VnUndoManager& manager)
{
    if (!mObject)
        return;
    struct Restore {
        VnSerializable* previous;
        ~Restore() { sObjectBeingDeleted = previous; }
    } restore{sObjectBeingDeleted};
    if (mFlag)
        sObjectBeingDeleted = mObject;
    VnSerializable* object = mObject;
    object->OnDeleted(mFlag);
    // The start of the most derived object: the block its creator allocated.
    void* block = dynamic_cast<void*>(object);
    VnPtr<VnUndeleteCommand> undelete;
    if (manager.IsEnabled() && manager.Mode() != VnUndoManager::Reverting) {
        if (VnTransaction* transaction = manager.Mode() == VnUndoManager::Idle ? manager.CurrentTransaction() : nullptr)
            transaction->WhenObjectDeleted(object);
        QString xml;
        {
            QTextStream stream(&xml, QIODevice::WriteOnly | QIODevice::Text);
            object->WriteXml(stream);
        }
        undelete = new VnUndeleteCommand(object->Creator(), xml, object->Tag(), mFlag);
    }
    mObject = nullptr;
    object->~VnSerializable();
    if (undelete) {
        undelete->TakeBlock(block);
        manager.Add(VnPtr<VnUndoUnit>(undelete.get()));
    } else {
        // Nothing keeps the block: no undo can rebuild the object.
        ::operator delete(block);
    }
}
