#include "tokens/VnTokenlist.h"

#include <utility>

void VnTokenlist::ReplaceTokenAt(int index, VnToken token)
{
    if (index >= 0 && index < mItems.size())
        mItems[index] = VnTokenRef(mItems[index].Layout(), std::move(token));
}
