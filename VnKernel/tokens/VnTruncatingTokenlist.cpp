#include "tokens/VnTruncatingTokenlist.h"

#include "tokens/VnTruncateException.h"

#include <limits>

VnTruncatingTokenlist::VnTruncatingTokenlist(VnNamedObject* owner, const VnLocaleInfo* locale, uint32_t nameStyle,
                                             const VnNumberFormat& format, int32_t budget)
    : VnFormattingTokenlist(owner, locale, nameStyle, format), mBudget(budget)
{
    SetOmitType((nameStyle & OmitTypeStyle) != 0);
}

void VnTruncatingTokenlist::ResetLimit()
{
    mBudget = std::numeric_limits<int32_t>::max();
}

VnTokenlist::Item VnTruncatingTokenlist::AppendAt(Item item, int depth)
{
    // Lowered once per token; never below the lowest value, however many tokens are refused.
    if (mBudget > std::numeric_limits<int32_t>::min())
        --mBudget;
    if (mBudget <= 0 && item.Kind() != VnToken::RToken::EndKind)
        throw VnTruncateException();
    return VnFormattingTokenlist::AppendAt(std::move(item), depth);
}
