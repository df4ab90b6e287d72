#include "VnNamedObject.h"

#include "objects/VnLocaleCollection.h"
#include "tokens/VnDefinition.h"
#include "tokens/VnTokenRef.h"

uint32_t VnNamedObject::DefinitionNameStyle()
{
    // The choice code 2 in bits 8-9, whatever the locale selector says: a definition written in
    // one thread or session reads back the same in every other.
    static const uint32_t word = (0x60022u | 2u << 8) & ~0x10000u;
    return word;
}

QString VnNamedObject::NameInDefinition(const VnNamedObject* object, const VnDefinition* definition)
{
    const VnNamedObject* owner = definition ? definition->Owner() : nullptr;
    const VnModel* model = owner ? owner->Model() : object ? object->Model() : nullptr;
    return VnTokenRef::NameText(object, VnLocaleCollection::CurrentLocaleOf(model), DefinitionNameStyle(), owner,
                                owner ? owner->Parent() : nullptr);
}
