#pragma once

#include "types/VnElementListType.h"

// The list of model objects (submodels and components) that an object-list definition names.
class VnObjectListType : public VnElementListType
{
public:
    VnObjectListType(int count, VnNamedObject* owner);
    ~VnObjectListType() override;

    bool IsElementList() const override { return false; }
    bool IsObjectList() const override { return true; }
    // Asks every element, last first, and then every group, last level and last group first,
    // to leave the list.
    void DeleteElements() override;
    VnPtr<VnListType> Create() const override;
    // The object whose children the list's top items are: the parent of the first top group,
    // else of the first element, else the owner. It is the list's type object in every model.
    const VnNamedObject* AncestorObject() const;
    VnNamedObject* TypeObjectIn(const VnModel* model) const override;
};
