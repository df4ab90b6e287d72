#pragma once

#include "types/VnMixedType.h"
#include "types/VnSubsetType.h"
#include "values/VnElement.h"
#include "values/VnScalarValue.h"

#include <cstdint>
#include <type_traits>

// Member access shared by the subset type's source files.
namespace Vn::Kernel {

// The empty value of a kind; the mixed kind's is the shared empty mixed value.
template <class T>
T EmptyOf()
{
    if constexpr (std::is_same_v<T, VnValue>)
        return VnMixedType::EmptyValue();
    else
        return VnElementTraits<T>::Empty();
}

template <class T>
bool InMembers(const VnSubsetType<T>& subset, int position)
{
    // Unsigned: a negative position lies past the end.
    return static_cast<uint32_t>(position) < static_cast<uint32_t>(subset.MemberCount());
}

template <class T>
T MemberOrEmpty(const VnSubsetType<T>& subset, int position)
{
    return InMembers(subset, position) ? subset.Members()[position] : EmptyOf<T>();
}

template <class T>
VnValue NewScalar(const VnType* type, const T& element)
{
    return VnValue(new VnScalarValue<T>(type, element));
}

}  // namespace Vn::Kernel
