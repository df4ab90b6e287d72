#include "types/VnLogicalType.h"

VnPtr<VnType> VnLogicalType::WithKindOf(const VnType& other) const
{
    return other.BaseType() == BaseType() ? Self() : nullptr;
}

VnNamedObject* VnLogicalType::TypeObjectIn(const VnModel* model) const
{
    return BuiltInNamedType(model, 4);
}
