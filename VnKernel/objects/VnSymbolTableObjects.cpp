#include "objects/VnSymbolTable.h"

#include "VnNamedObject.h"
#include "model/VnModel.h"
#include "tokens/VnDefinition.h"

// The parent-to-children index, unregistering objects and the model's teardown.

void VnSymbolTable::AddToChildrenIndex(VnNamedObject* object)
{
    VnNamedObject* parent = object->Parent();
    if (!parent)
        return;
    const bool first = !mModel->HasChildren(parent);
    mModel->MoveChild(object, nullptr, parent);
    if (first)
        parent->NotifyChildrenAppeared();
}

void VnSymbolTable::MoveInChildrenIndex(VnNamedObject* object, VnNamedObject* oldParent, VnNamedObject* newParent)
{
    if (oldParent == newParent)
        return;
    const bool appeared = newParent && !mModel->HasChildren(newParent);
    mModel->MoveChild(object, oldParent, newParent);
    const bool gone = oldParent && !mModel->HasChildren(oldParent);
    // The sinks hear of it once the index is consistent again.
    if (appeared)
        newParent->NotifyChildrenAppeared();
    if (gone)
        oldParent->NotifyChildrenGone();
}

void VnSymbolTable::RemoveFromChildrenIndex(VnNamedObject* object)
{
    VnNamedObject* parent = object->Parent();
    if (!parent || !mModel->ChildrenOf(parent).contains(object))
        return;
    mModel->MoveChild(object, parent, nullptr);
    if (!mModel->HasChildren(parent))
        parent->NotifyChildrenGone();
}

void VnSymbolTable::UnregisterObject(VnNamedObject* object)
{
    RemoveFromChildrenIndex(object);
    Unregister(object);
}

void VnSymbolTable::UnregisterObjectNamesFirst(VnNamedObject* object)
{
    Unregister(object);
    RemoveFromChildrenIndex(object);
}

void VnSymbolTable::DestroyAllObjects()
{
    ReleaseKeywordTokens();
    // No definition may keep links to sources that go before it.
    for (int kind : {VnNamedObject::UnitKind, VnNamedObject::VariableKind, VnNamedObject::UnknownKind,
                     VnNamedObject::TypeKind, VnNamedObject::ComponentKind, VnNamedObject::ElementKind,
                     VnNamedObject::ProbeKind}) {
        for (VnNamedObject* object : mModel->ObjectsOfKind(kind)) {
            if (VnDefinition* definition = VnDefinition::DefinitionOf(object))
                definition->ClearSources();
        }
    }
    for (VnNamedObject* object : mModel->ObjectsOfKind(VnNamedObject::FunctionKind)) {
        if (object->IsSpecialFunction()) {
            if (VnDefinition* definition = VnDefinition::DefinitionOf(object))
                definition->ClearSources();
        }
    }
    // Component functions belong to their functions.
    for (VnNamedObject* object : mModel->ObjectsOfKind(VnNamedObject::ComponentKind)) {
        if (!object->HasFlag(VnNamedObject::ComponentFunction))
            delete object;
    }
    for (int kind : {VnNamedObject::LabelKind, VnNamedObject::UnitKind, VnNamedObject::SubmodelKind,
                     VnNamedObject::VariableKind, VnNamedObject::ProbeKind, VnNamedObject::UnknownKind,
                     VnNamedObject::TemporaryKind, VnNamedObject::ElementKind, VnNamedObject::TypeKind,
                     VnNamedObject::IndexKind, VnNamedObject::DiagramKind, VnNamedObject::KeywordKind,
                     VnNamedObject::FunctionKind}) {
        // A destroyed object leaves its list: walk a copy.
        for (VnNamedObject* object : mModel->ObjectsOfKind(kind))
            delete object;
    }
}
