#include "types/VnSubsetType.h"

#include "values/VnElement.h"
#include "values/VnScalarValue.h"

#include <cmath>
#include <type_traits>

namespace {

// The values a membership run skips: empty codes, every NaN with the sign bit clear (the
// empty real among them); texts skip nothing.
template <class T>
bool SkippedInRun(const T& value)
{
    if constexpr (std::is_same_v<T, VnReal>)
        return VnReal::IsEmpty(value.value);
    else if constexpr (std::is_same_v<T, QString>)
        return false;
    else
        return value.IsEmpty();
}

}  // namespace

template <class T>
bool VnSubsetType<T>::Contains(const void* values, int count) const
{
    if constexpr (std::is_same_v<T, VnValue>) {
        return false;
    } else {
        const T* run = static_cast<const T*>(values);
        for (int i = 0; i < count; ++i) {
            if (!SkippedInRun(run[i]) && Ordinal(run[i]) < 0)
                return false;
        }
        return true;
    }
}

template <class T>
bool VnSubsetType<T>::Contains(const QString& value) const
{
    if constexpr (std::is_same_v<T, QString>)
        return Ordinal(value) >= 0;
    else
        return VnType::Contains(value);
}

template <class T>
bool VnSubsetType<T>::Contains(VnEnumeration value) const
{
    if constexpr (std::is_same_v<T, VnEnumeration>)
        return Ordinal(value) >= 0;
    else
        return VnType::Contains(value);
}

template <class T>
bool VnSubsetType<T>::Contains(VnLogical value) const
{
    if constexpr (std::is_same_v<T, VnLogical>)
        return Ordinal(value) >= 0;
    else
        return VnType::Contains(value);
}

template <class T>
bool VnSubsetType<T>::Contains(VnReal value) const
{
    if constexpr (std::is_same_v<T, VnReal>) {
        return Ordinal(value) >= 0;
    } else if constexpr (std::is_same_v<T, VnInteger>) {
        // A NaN has a fraction.
        if (std::isnan(value.value) || value.value != std::trunc(value.value))
            return false;
        return Ordinal(VnInteger::FromReal(value)) >= 0;
    } else {
        return VnType::Contains(value);
    }
}

template <class T>
bool VnSubsetType<T>::Contains(VnInteger value) const
{
    if constexpr (std::is_same_v<T, VnInteger>)
        return Ordinal(value) >= 0;
    else
        return VnType::Contains(value);
}

template <class T>
bool VnSubsetType<T>::Contains(VnError value) const
{
    if constexpr (std::is_same_v<T, VnError>)
        return Ordinal(value) >= 0;
    else
        return VnType::Contains(value);
}

template <class T>
bool VnSubsetType<T>::Contains(const VnValue::RElement& element) const
{
    if constexpr (std::is_same_v<T, VnValue>)
        return false;
    else
        return Ordinal(element) >= 0;
}

template <class T>
bool VnSubsetType<T>::Contains(const VnValue& value) const
{
    if constexpr (std::is_same_v<T, VnValue>)
        return false;
    else
        return Ordinal(value) >= 0;
}

template <class T>
VnValue VnSubsetType<T>::ElementValue(int32_t position) const
{
    // Unsigned: a negative position lies past the end. A closing boundary is still given.
    if (static_cast<uint32_t>(position) < static_cast<uint32_t>(mMembers.size()))
        return VnValue(new VnScalarValue<T>(this, mMembers[position]));
    return CreateValue();
}

#define VN_SUBSET_MEMBERSHIP(T)                                                                 \
    template bool VnSubsetType<T>::Contains(const void*, int) const;                            \
    template bool VnSubsetType<T>::Contains(const QString&) const;                              \
    template bool VnSubsetType<T>::Contains(VnEnumeration) const;                               \
    template bool VnSubsetType<T>::Contains(VnLogical) const;                                   \
    template bool VnSubsetType<T>::Contains(VnReal) const;                                      \
    template bool VnSubsetType<T>::Contains(VnInteger) const;                                   \
    template bool VnSubsetType<T>::Contains(VnError) const;                                     \
    template bool VnSubsetType<T>::Contains(const VnValue::RElement&) const;                    \
    template bool VnSubsetType<T>::Contains(const VnValue&) const;                              \
    template VnValue VnSubsetType<T>::ElementValue(int32_t) const;

VN_SUBSET_MEMBERSHIP(VnEnumeration)
VN_SUBSET_MEMBERSHIP(VnError)
VN_SUBSET_MEMBERSHIP(VnInteger)
VN_SUBSET_MEMBERSHIP(VnLogical)
VN_SUBSET_MEMBERSHIP(VnReal)
VN_SUBSET_MEMBERSHIP(QString)
VN_SUBSET_MEMBERSHIP(VnValue)

#undef VN_SUBSET_MEMBERSHIP
