#include "model/VnNamedComponent.h"

#include "model/VnModel.h"

VnNamedComponent::VnNamedComponent(VnModel* model, VnNamedObject* parent, uint32_t flags)
    : VnNamedObject(model, flags, -1, model ? model->RegisterObjectId() : 0)
{
    InitParent(parent);
    WhenCreated();
}

VnNamedComponent::~VnNamedComponent()
{
    WhenDestroyed();
}

bool VnNamedComponent::IsModifiable() const
{
    for (const VnNamedObject* object = this; object; object = object->Parent()) {
        if (object->Kind() != ComponentKind)
            continue;
        const auto* component = static_cast<const VnNamedComponent*>(object);
        if (component->Source() && !component->HasFlag(Mutable))
            return false;
        if (component->HasFlag(Imported | ImportedForeign)
            && (component->ImportAsReadOnly() || component->ImportedAsReadOnly()))
            return false;
        if (component->HasFlag(ComponentFunction))
            return false;
    }
    return true;
}

bool VnNamedComponent::CanModifyChild(const VnNamedComponent* component, const VnNamedObject*, bool)
{
    // The children follow the component's own rule, for values and structure alike.
    return component->IsModifiable();
}
