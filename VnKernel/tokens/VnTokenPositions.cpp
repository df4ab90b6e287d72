#include "tokens/VnTokenPositions.h"

#include "VnNamedObject.h"
#include "tokens/VnTokenlist.h"

#include <algorithm>

namespace {

// The identity of an item's token: its shared record.
const void* TokenKey(const VnTokenRef& item)
{
    return &item.Record();
}

}  // namespace

void VnTokenPositions::Build(const VnTokenlist& tokens)
{
    const uint32_t style = VnNamedObject::DefinitionNameStyle();
    const VnNamedObject* owner = tokens.Owner();
    int position = 0;
    for (const VnTokenRef& item : tokens.Items()) {
        const uint32_t layout = item.Layout();
        const int start = position + static_cast<int>(layout & 0xFF) + static_cast<int>((layout >> 8) & 0xFF) +
                          static_cast<int>((layout >> 16) & 0xFF);
        const int end = start + item.TokenText(tokens.Locale(), style, owner, owner ? owner->Parent() : nullptr).size();
        position = end;
        auto found = mPositions.find(TokenKey(item));
        if (found == mPositions.end())
            mPositions.insert(TokenKey(item), qMakePair(start, end));
        else
            *found = qMakePair(-1, -1);
        mSmallestStart = std::min(mSmallestStart, start);
        mLargestEnd = std::max(mLargestEnd, end);
    }
}

QPair<int, int> VnTokenPositions::Range(const VnTokenRef& begin, const VnTokenRef& end) const
{
    const auto first = mPositions.constFind(TokenKey(begin));
    const auto last = mPositions.constFind(TokenKey(end));
    const int start = first != mPositions.constEnd() && first->first != -1 ? first->first : mSmallestStart;
    const int stop = last != mPositions.constEnd() && last->second != -1 ? last->second : mLargestEnd;
    return qMakePair(start, stop);
}
