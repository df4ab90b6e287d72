#include "VnNamedObject.h"

#include "objects/VnNameStyles.h"
#include "values/VnCode32.h"

uint32_t VnNamedObject::DefinitionNameStyle()
{
    // Computed once from the locale selector as it is on first use.
    static const uint32_t word = 0x60022 + (uint32_t(Vn::Kernel::LogicalCode(Vn::Kernel::LocaleSelector())) << 8);
    return word;
}

uint32_t VnNamedObject::EquationNameStyle()
{
    // The definition name style without quoted text literals, with automatic forms.
    static const uint32_t word = 0x40022 | (uint32_t(Vn::Kernel::LogicalCode(VnCode32::Error)) << 8);
    return word;
}
