#include "types/VnErrorType.h"

VnNamedObject* VnErrorType::TypeObjectIn(const VnModel* model) const
{
    return BuiltInNamedType(model, 11);
}
