#include "model/VnNamedVariable.h"

#include "model/VnModel.h"

VnNamedVariable::VnNamedVariable(VnModel* model, VnNamedObject* parent, uint32_t flags, int32_t predefinedId)
    : VnNamedObject(model, flags, predefinedId, model ? model->RegisterObjectId() : 0)
{
    InitParent(parent);
    WhenCreated();
}

VnNamedVariable::~VnNamedVariable()
{
    WhenDestroyed();
}

bool VnNamedVariable::IsConstantForDisplay() const
{
    return mVariableDefinition && mVariableDefinition->HoldsValue() && (mVariableDefinition->State() & 0x1fffu) == 0;
}
