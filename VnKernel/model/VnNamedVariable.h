#pragma once

#include "VnNamedObject.h"
#include "tokens/VnDefinition.h"
#include "values/VnValue.h"

#include <cstdint>
#include <memory>

class VnModel;

// A variable of the model (kind 6), as far as the named-object rules read it.
class VnNamedVariable : public VnNamedObject
{
public:
    // Made in the model under the parent (which may be null); predefinedId -1 for a user variable.
    VnNamedVariable(VnModel* model, VnNamedObject* parent, uint32_t flags, int32_t predefinedId = -1);
    ~VnNamedVariable() override;

    int Kind() const override { return VariableKind; }
    VnNamedVariable* CastToVariable() override { return this; }
    QString Tag() const override;

    // The variable's index among the sensitivity parameters; -1 when it is none.
    int SensitivityParameterIndex() const { return mSensitivityParameterIndex; }
    void SetSensitivityParameterIndex(int index) { mSensitivityParameterIndex = index; }

    // The variable definition member; null until a definition is given.
    VnDefinition* VariableDefinition() const { return mVariableDefinition.get(); }
    void SetVariableDefinition(std::unique_ptr<VnDefinition> definition)
    {
        mVariableDefinition = std::move(definition);
    }

    // Whether editors colour the variable as a constant: its definition holds a value and sets
    // none of the low thirteen bits (0x1fff) of its state word.
    bool IsConstantForDisplay() const;

    // The variable's current value; null until one is set.
    const VnValue& CurrentValue() const { return mCurrentValue; }
    void SetCurrentValue(const VnValue& value) { mCurrentValue = value; }

private:
    int mSensitivityParameterIndex = -1;
    std::unique_ptr<VnDefinition> mVariableDefinition;
    VnValue mCurrentValue;
};
