#include "VnNamedObject.h"

#include "objects/VnLocaleCollection.h"
#include "objects/VnNameStyles.h"
#include "tokens/VnDefinition.h"
#include "tokens/VnTokenRef.h"
#include "values/VnCode32.h"

uint32_t VnNamedObject::DefinitionNameStyle()
{
    // The choice code 2 in bits 8-9, whatever the locale selector says: a definition written in
    // one thread or session reads back the same in every other.
    static const uint32_t word = (0x60022u | 2u << 8) & ~0x10000u;
    return word;
}

uint32_t VnNamedObject::EquationNameStyle()
{
    // The definition name style without quoted text literals, with automatic forms.
    static const uint32_t word = 0x40022 | (uint32_t(Vn::Kernel::LogicalCode(VnCode32::Error)) << 8);
    return word;
}

QString VnNamedObject::NameInDefinition(const VnNamedObject* object, const VnDefinition* definition)
{
    const VnNamedObject* owner = definition ? definition->Owner() : nullptr;
    const VnModel* model = owner ? owner->Model() : object ? object->Model() : nullptr;
    return VnTokenRef::NameText(object, VnLocaleCollection::CurrentLocaleOf(model), DefinitionNameStyle(), owner,
                                owner ? owner->Parent() : nullptr);
}
