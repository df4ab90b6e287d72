#pragma once

#include "tokens/VnFormattingTokenlist.h"

#include <cstdint>

// A formatting token list that stops after a number of tokens: the token that would exhaust
// the budget is refused with VnTruncateException (end tokens always pass), so that with a
// budget of n at most n - 1 other tokens are kept.
class VnTruncatingTokenlist : public VnFormattingTokenlist
{
public:
    // Bit 19 of the name style leaves out type arguments after special values.
    VnTruncatingTokenlist(VnNamedObject* owner, const VnLocaleInfo* locale, uint32_t nameStyle,
                          const VnNumberFormat& format, int32_t budget);

    int32_t Budget() const { return mBudget; }
    // Lifts the limit, so that what closes a block cut short is still written.
    void ResetLimit() override;
    Item AppendAt(Item item, int depth) override;

private:
    int32_t mBudget;
};
