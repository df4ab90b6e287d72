#include "VnNamedObject.h"

#include "objects/VnNameStyles.h"

uint32_t VnNamedObject::DefinitionNameStyle()
{
    // Computed once from the locale selector as it is on first use.
    static const uint32_t word = 0x60022 + (uint32_t(Vn::Kernel::LocaleChoiceCode(Vn::Kernel::LocaleSelector())) << 8);
    return word;
}
