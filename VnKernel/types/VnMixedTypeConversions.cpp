#include "types/VnMixedType.h"

VnPtr<VnType> VnMixedType::WithKindOf(const VnType& other) const
{
    return other.BaseType() == BaseType() ? Self() : nullptr;
}

VnNamedObject* VnMixedType::TypeObjectIn(const VnModel* model) const
{
    return BuiltInNamedType(model, 0);
}
