#include "VnNamedObject.h"

#include "types/VnNamedElement.h"
#include "types/VnNamedType.h"
#include "types/VnType.h"

VnNamedObject* VnNamedObject::AncestorAt(int n) const
{
    const VnNamedObject* object = this;
    for (int i = 0; i < n && object; ++i)
        object = object->Parent();
    return const_cast<VnNamedObject*>(object);
}

VnNamedObject* VnNamedObject::FirstLeaf()
{
    switch (Kind()) {
    case ElementKind:
        return CastToElement();
    case TypeKind:
        return CastToType()->ElementObjectAt(0);
    default:
        return nullptr;
    }
}

VnNamedObject* VnNamedObject::LastLeaf()
{
    switch (Kind()) {
    case ElementKind:
        return CastToElement();
    case TypeKind: {
        const VnNamedType* type = CastToType();
        return type->CompiledType() ? type->ElementObjectAt(type->CompiledType()->Cardinality() - 1) : nullptr;
    }
    default:
        return nullptr;
    }
}
