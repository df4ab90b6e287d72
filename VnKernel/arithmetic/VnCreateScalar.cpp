#include "arithmetic/VnCreateScalar.h"

#include "types/VnRealType.h"
#include "types/VnStringType.h"
#include "values/VnScalarValue.h"

namespace Vn::Kernel {

VnValue CreateScalar(const VnType* type, VnEnumeration element)
{
    return VnValue(new VnScalarValue<VnEnumeration>(type, element));
}

VnValue CreateScalar(const VnType* type, VnError element)
{
    return VnValue(new VnScalarValue<VnError>(type, element));
}

VnValue CreateScalar(const VnType* type, VnReal element)
{
    return VnRealType::CreateValue(type, element);
}

VnValue CreateScalar(const VnType* type, const QString& element)
{
    return VnStringType::CreateValue(type, element);
}

}  // namespace Vn::Kernel
