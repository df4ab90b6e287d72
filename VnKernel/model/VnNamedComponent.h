#pragma once

#include "VnNamedObject.h"

#include <cstdint>

class VnModel;

// A component of the model (kind 4): a group of model objects that may be a clone of a source
// component, whose definition names that source.
class VnNamedComponent : public VnNamedObject
{
public:
    // Made in the model under the parent (which may be null) with a model id.
    VnNamedComponent(VnModel* model, VnNamedObject* parent, uint32_t flags);
    ~VnNamedComponent() override;

    int Kind() const override { return ComponentKind; }
    VnNamedComponent* CastToComponent() override { return this; }
    QString Tag() const override;

    // The source component this one is a clone of; null for a component that is no clone.
    VnNamedComponent* Source() const { return mSource; }
    void SetSource(VnNamedComponent* source) { mSource = source; }

    // Not modifiable when it is a clone that is not mutable, imported read-only or a component
    // function; a nested component also when its enclosing component is not modifiable.
    bool IsModifiable() const;
    // Whether a child of the component may be modified (valuesOnly: only its values change).
    static bool CanModifyChild(const VnNamedComponent* component, const VnNamedObject* object, bool valuesOnly);

private:
    VnNamedComponent* mSource = nullptr;
};
