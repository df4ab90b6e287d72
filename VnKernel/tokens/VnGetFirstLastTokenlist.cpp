#include "tokens/VnGetFirstLastTokenlist.h"

VnGetFirstLastTokenlist::VnGetFirstLastTokenlist(VnNamedObject* owner) : VnTokenlist(owner, true, false) {}

void VnGetFirstLastTokenlist::AppendList(const QVector<Item>& items)
{
    if (items.isEmpty())
        return;
    if (mFirstPending)
        Append(items.constFirst());
    for (int i = items.size() - 1; i >= 0; --i) {
        Append(items[i]);
        if (items[i].Kind() != VnToken::RToken::EndKind)
            break;
    }
}

void VnGetFirstLastTokenlist::AppendTokens(const VnTokenlist& sequence)
{
    AppendList(sequence.Items());
}

void VnGetFirstLastTokenlist::Append(Item item)
{
    ++mAppendCount;
    if (item.Kind() == VnToken::RToken::EndKind)
        return;
    if (mFirstPending) {
        mFirst = item;
        mFirstPending = false;
    }
    mLast = std::move(item);
}
