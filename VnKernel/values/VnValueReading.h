#pragma once

#include "values/VnElementTraits.h"
#include "values/VnValue.h"

#include <QString>

#include <type_traits>

namespace Vn::Kernel {

// The reading of a value in element kind K; null reads as K's empty value, and the mixed kind
// reads the handle itself.
template <class K>
K Reading(const VnValue& value)
{
    if (!value)
        return VnElementTraits<K>::Empty();
    if constexpr (std::is_same_v<K, VnReal>)
        return value->ToReal();
    else if constexpr (std::is_same_v<K, VnInteger>)
        return value->ToInteger();
    else if constexpr (std::is_same_v<K, VnLogical>)
        return value->ToLogical();
    else if constexpr (std::is_same_v<K, VnEnumeration>)
        return value->ToEnumeration();
    else if constexpr (std::is_same_v<K, VnError>)
        return value->ToError();
    else if constexpr (std::is_same_v<K, QString>)
        return value->Text();
    else
        return value;
}

}  // namespace Vn::Kernel
