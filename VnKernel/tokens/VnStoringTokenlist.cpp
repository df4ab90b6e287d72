#include "tokens/VnStoringTokenlist.h"

VnStoringTokenlist::VnStoringTokenlist(VnNamedObject* object, bool typeWriting, QIODevice* device)
    : VnSerializingTokenlist(object, typeWriting), mDevice(device)
{
}

void VnStoringTokenlist::Append(Item item)
{
    item.Record().Store(*mDevice, item.Layout());
}

VnTokenlist::Item VnStoringTokenlist::AppendAt(Item item, int)
{
    item.Record().Store(*mDevice, item.Layout());
    return item;
}
