#pragma once

#include "tokens/VnDefinition.h"

class VnType;

// A definition to edit: answers what the highlighter asks of a definition and nothing else.
class EditedDefinition : public VnDefinition
{
public:
    explicit EditedDefinition(VnNamedObject* owner, const VnType* elementType = nullptr)
        : VnDefinition(owner), mElementType(elementType)
    {
    }
    void WriteTokens(VnTokenlist&) const override {}
    bool HasTokens() const override { return false; }
    bool HasUnparsedText() const override { return false; }
    const VnType* ElementValueType() const override { return mElementType; }

private:
    const VnType* mElementType;
};
