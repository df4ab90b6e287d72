#include "types/VnType.h"

VnPtr<VnType> VnType::WithSuperset(const VnType&) const
{
    return Self();
}
