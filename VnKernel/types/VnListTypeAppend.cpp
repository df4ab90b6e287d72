#include "types/VnListType.h"

void VnListType::AppendElement(VnNamedObject* object)
{
    mElements.append(object);
}
