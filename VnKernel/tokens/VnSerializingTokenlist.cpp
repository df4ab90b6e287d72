#include "tokens/VnSerializingTokenlist.h"

VnSerializingTokenlist::VnSerializingTokenlist(VnNamedObject* object, bool typeWriting)
    : VnTokenlist(object, true, typeWriting)
{
}

void VnSerializingTokenlist::Finish()
{
    Item pending;
    if (TakePending(&pending))
        AddItem(std::move(pending));
}

void VnSerializingTokenlist::Append(Item item)
{
    if (item.Kind() == VnToken::RToken::EndKind)
        SetPending(std::move(item));
    else
        AddItem(std::move(item));
}
