#include "VnNamedObject.h"

#include "model/VnModel.h"
#include "model/VnNamedComponent.h"
#include "objects/VnNamedObjectCommands.h"
#include "tokens/VnParser.h"
#include "undo/VnDoTransaction.h"
#include "undo/VnUndoManager.h"

#include <QCoreApplication>

// The clone-naming rule and the setters it uses.

namespace {

bool gNameImportActive = false;

// Kinds that never become clones by their names.
bool IsNeverBoundByName(int kind)
{
    switch (kind) {
    case VnNamedObject::KeywordKind:
    case VnNamedObject::FunctionKind:
    case VnNamedObject::ElementKind:
    case VnNamedObject::IndexKind:
    case VnNamedObject::ProbeKind:
    case VnNamedObject::UnknownKind:
    case VnNamedObject::TemporaryKind:
        return true;
    default:
        return false;
    }
}

}  // namespace

bool VnNamedObject::NameImportActive()
{
    return gNameImportActive;
}

void VnNamedObject::SetNameImportActive(bool active)
{
    gNameImportActive = active;
}

VnNamedObject* VnNamedObject::EnclosingClone() const
{
    for (VnNamedObject* component = EnclosingComponent(); component; component = component->EnclosingComponent()) {
        if (component->CastToComponent()->Source())
            return component;
        if (!component->HasFlag(ChildOfComponent))
            return nullptr;
    }
    return nullptr;
}

void VnNamedObject::SetIsExtra(bool extra)
{
    if (Extra() == extra)
        return;
    SetIsExtraCommand command(this, extra);
    VnDoTransaction::DoOrThrowInCurrentOrOwn(mModel, command);
}

void VnNamedObject::SetIsMutated(bool mutated)
{
    if (Mutated() == mutated)
        return;
    SetIsMutatedCommand command(this, mutated);
    VnDoTransaction::DoOrThrowInCurrentOrOwn(mModel, command);
}

void VnNamedObject::BindCloneByName()
{
    if (gNameImportActive || !Extra() || IsNeverBoundByName(Kind()))
        return;
    VnNamedObject* original = FindInEnclosingComponents(false);
    if (!original)
        return;
    if (original->Kind() != Kind())
        throw VnParser::Exception(QCoreApplication::translate(
                                      "exception", "Cannot give clone of type %1 the same name as an original of type %2")
                                      .arg(TypeName(), original->TypeName()));
    SetIsExtra(false);
    SetIsMutated(!HasSameDefinition(original));
    SetNameList(original->Names(), 1);
    NotifyCloneBound(original);
}
