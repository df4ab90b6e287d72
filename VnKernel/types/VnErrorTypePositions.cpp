#include "types/VnErrorType.h"

VnReal VnErrorType::RealOrdinalEx(VnError value, int, int) const
{
    return RealOrdinalEx(value);
}

VnReal VnErrorType::RealOrdinalEx(const VnValue::RElement& element, int, int) const
{
    return RealOrdinalEx(element);
}

VnReal VnErrorType::RealOrdinalEx(const VnValue& value, int, int) const
{
    return RealOrdinalEx(value);
}
