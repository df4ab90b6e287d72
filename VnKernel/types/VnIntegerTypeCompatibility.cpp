#include "types/VnIntegerType.h"

bool VnIntegerType::SourceCompatible(const VnType& other) const
{
    return AcceptsType(other, false);
}

bool VnIntegerType::AcceptsType(const VnType& other, bool lenient) const
{
    switch (other.Kind()) {
    case IntegerKind: return true;
    // Without the lenient flag only pure numbers: a real in metres is no count.
    case RealKind: return lenient || !other.Unit()->HasBaseUnits();
    default: return false;
    }
}
