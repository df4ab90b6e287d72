#pragma once

#include "tokens/VnDefinition.h"
#include "tokens/VnTokens.h"

// A definition that holds a token sequence of its own, so that tests can give an object
// references through the terms of its definition.
class SequenceDefinition : public VnDefinition
{
public:
    explicit SequenceDefinition(VnNamedObject* owner) : VnDefinition(owner), tokens(this) {}
    void WriteTokens(VnTokenlist&) const override {}
    bool HasTokens() const override { return tokens.Count() > 0; }
    bool HasUnparsedText() const override { return false; }

    VnTokens::RTokens tokens;
};
