#pragma once

#include "VnNamedObject.h"

#include <cstdint>

class VnModel;

// A variable of the model (kind 6), as far as the named-object rules read it.
class VnNamedVariable : public VnNamedObject
{
public:
    // Made in the model under the parent (which may be null); predefinedId -1 for a user variable.
    VnNamedVariable(VnModel* model, VnNamedObject* parent, uint32_t flags, int32_t predefinedId = -1);

    int Kind() const override { return VariableKind; }
    VnNamedVariable* CastToVariable() override { return this; }

    // The variable's index among the sensitivity parameters; -1 when it is none.
    int SensitivityParameterIndex() const { return mSensitivityParameterIndex; }
    void SetSensitivityParameterIndex(int index) { mSensitivityParameterIndex = index; }

private:
    int mSensitivityParameterIndex = -1;
};
