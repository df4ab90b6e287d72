#pragma once

#include "VnNamedObject.h"

// An element of a list of named elements: a model object that the list type refers to by its
// ordinal. The list operations of the named object are what lists ask of it.
class VnNamedElement : public VnNamedObject
{
public:
    explicit VnNamedElement(int objectId = -1);
    ~VnNamedElement() override;

    int Kind() const override { return ElementKind; }
};
