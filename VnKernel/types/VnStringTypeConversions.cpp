#include "types/VnStringType.h"

VnPtr<VnType> VnStringType::WithKindOf(const VnType& other) const
{
    return other.BaseType() == BaseType() ? Self() : nullptr;
}

VnNamedObject* VnStringType::TypeObjectIn(const VnModel* model) const
{
    return BuiltInNamedType(model, 3);
}
