#include "formats/VnLocaleInfo.h"

#include "VnNamedObject.h"
#include "formats/VnLocaleId.h"

const VnLocaleInfo* VnLocaleInfo::Acquire(VnModel*, const VnLocaleId& id)
{
    return VnNamedObject::LocaleByName(id.LocaleName());
}
