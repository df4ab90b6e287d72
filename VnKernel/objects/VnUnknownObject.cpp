#include "objects/VnUnknownObject.h"

#include "model/VnModel.h"

VnUnknownObject::VnUnknownObject(VnModel* model)
    : VnNamedObject(model, 0, -1, model ? model->RegisterObjectId() : 0)
{
    WhenCreated();
}

VnUnknownObject::~VnUnknownObject()
{
    WhenDestroyed();
}
