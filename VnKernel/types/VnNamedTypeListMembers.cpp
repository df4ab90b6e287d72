#include "types/VnNamedType.h"

#include "model/VnModel.h"
#include "types/VnType.h"
#include "undo/VnUndoManager.h"

void VnNamedType::SetListType(VnType* type)
{
    // Unlike a new definition, this leaves the definition's text alone.
    if (CompiledType() && VnType::IsSameType(CompiledType(), type))
        return;
    mDefinition->ReplaceCompiledType(VnPtr<VnType>(type));
}

bool VnNamedType::IsSubrangeInBuiltInList() const
{
    const VnType* type = CompiledType();
    if (!type || type->Kind() != VnType::ListKind || !type->IsRange())
        return false;
    for (const VnNamedObject* parent = Parent(); parent && parent->Kind() == TypeKind; parent = parent->Parent()) {
        if (static_cast<const VnNamedType*>(parent)->HasBuiltInListMark())
            return true;
    }
    return false;
}

bool VnNamedType::IsReadWrite() const
{
    if (PredefinedId() < 0)
        return !IsSubrangeInBuiltInList();
    return PredefinedId() == HorizonId || PredefinedId() == RoleListId;
}

bool VnNamedType::IsUserDefined() const
{
    return PredefinedId() < 0 && !IsSubrangeInBuiltInList();
}

void VnNamedType::QueueCommand(const VnPtr<VnUndoUnit>& command)
{
    if (command)
        mQueuedCommands.append(command);
}

void VnNamedType::ExecuteQueuedCommands()
{
    VnUndoManager* manager = Model() ? Model()->UndoManager() : nullptr;
    if (!manager || mQueuedCommands.isEmpty())
        return;
    // A command may queue further commands on this type: those belong to the next compile.
    const QVector<VnPtr<VnUndoUnit>> commands = std::move(mQueuedCommands);
    mQueuedCommands.clear();
    for (const VnPtr<VnUndoUnit>& command : commands)
        command->Do(*manager);
}
