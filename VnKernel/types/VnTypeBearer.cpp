#include "types/VnType.h"

#include "VnNamedObject.h"
#include "types/VnListType.h"
#include "types/VnNamedElement.h"
#include "values/VnCode32.h"

VnValue VnType::BearerElementValue(const VnType& type)
{
    // Of the list members only elements know the list that holds them; a group's position on
    // its level names no list of its own.
    const VnNamedObject* bearer = type.TypeOwner();
    if (!bearer || bearer->Kind() != VnNamedObject::ElementKind)
        return VnValue();
    const VnNamedElement* element = static_cast<const VnNamedElement*>(bearer);
    const int index = element->LevelOrdinal();
    if (!element->List() || VnCode32::IsSpecial(index))
        return VnValue();
    return element->List()->ElementValue(index);
}
