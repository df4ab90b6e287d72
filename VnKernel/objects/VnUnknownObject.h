#pragma once

#include "VnNamedObject.h"

class VnModel;

// The object a written name stands for while nothing in the model carries that name (kind 11).
// It has no parent.
class VnUnknownObject : public VnNamedObject
{
public:
    // Made with a model id and linked into the model's list of unknown objects.
    explicit VnUnknownObject(VnModel* model);
    ~VnUnknownObject() override;

    int Kind() const override { return UnknownKind; }
    VnUnknownObject* CastToUnknown() override { return this; }
    QString Tag() const override;
};
