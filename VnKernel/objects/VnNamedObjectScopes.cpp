#include "VnNamedObject.h"

#include "model/VnModel.h"
#include "objects/VnSymbolTable.h"

// Lookups below an object and the scopes that enclose it.

namespace {

bool IsComponent(const VnNamedObject* object)
{
    return object->Kind() == VnNamedObject::ComponentKind;
}

// The first descendant that matches: the children in index order, then the descendants of
// each child that is not a component.
template <typename Match>
VnNamedObject* FindDescendant(const VnNamedObject* object, const Match& match)
{
    const QVector<VnNamedObject*> children = object->Children();
    for (VnNamedObject* child : children) {
        if (match(child))
            return child;
    }
    for (VnNamedObject* child : children) {
        if (IsComponent(child))
            continue;
        if (VnNamedObject* found = FindDescendant(child, match))
            return found;
    }
    return nullptr;
}

VnNamedObject* NearestComponentAbove(const VnNamedObject* object)
{
    for (const VnNamedObject* outer = object->Parent(); outer; outer = outer->Parent()) {
        if (IsComponent(outer))
            return const_cast<VnNamedObject*>(outer);
    }
    return nullptr;
}

}  // namespace

VnNamedObject* VnNamedObject::FindChild(const VnNameEntry& name, bool strict, bool* flag) const
{
    if (!mModel)
        return nullptr;
    return mModel->SymbolTable()->FindInScope(this, name, strict, flag);
}

VnNamedObject* VnNamedObject::FindParameter(int number) const
{
    return FindDescendant(this, [number](const VnNamedObject* object) {
        return object->ParType() == 1 && object->Number() == number;
    });
}

VnNamedObject* VnNamedObject::FindDescendantInState() const
{
    return FindDescendant(this, [](const VnNamedObject* object) {
        return object->ParType() == 2 && object->Number() == 255;
    });
}

VnNamedObject* VnNamedObject::EnclosingComponent() const
{
    return HasFlag(ChildOfComponent) ? NearestComponentAbove(this) : nullptr;
}

VnNamedObject* VnNamedObject::EnclosingComponentInfo() const
{
    return NearestComponentAbove(this);
}

VnNamedObject* VnNamedObject::ComponentScope() const
{
    return IsComponent(this) ? const_cast<VnNamedObject*>(this) : EnclosingComponent();
}

VnNamedObject* VnNamedObject::OutermostComponent() const
{
    VnNamedObject* component = EnclosingComponent();
    while (component && component->HasFlag(ChildOfComponent)) {
        VnNamedObject* outer = component->EnclosingComponent();
        if (!outer)
            break;
        component = outer;
    }
    return component;
}

VnNamedObject* VnNamedObject::TemplateRoot() const
{
    if (!HasFlag(ChildOfTemplate))
        return nullptr;
    VnNamedObject* component = EnclosingComponent();
    while (component && component->HasFlag(ChildOfTemplate))
        component = component->EnclosingComponent();
    return component;
}

VnNamedObject* VnNamedObject::ScenarioRoot() const
{
    const VnNamedObject* object = this;
    while (object && object->HasFlag(ScenarioCopy))
        object = object->Parent();
    return const_cast<VnNamedObject*>(object);
}

VnNamedObject* VnNamedObject::ScenarioSubmodelRoot() const
{
    VnNamedObject* root = ScenarioRoot();
    return root && root->Kind() == SubmodelKind && root->HasFlag(ScenarioSubmodel) ? root : nullptr;
}
