#include "types/VnType.h"

VnPtr<VnType> VnType::CreateSubrange(const VnValue&, const VnValue&, const VnValue&, int) const
{
    RaiseNeverCalled(__LINE__, "CreateSubrange", "VnValue, VnValue, VnValue, int");
}
