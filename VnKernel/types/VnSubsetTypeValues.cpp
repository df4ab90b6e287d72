#include "types/VnSubsetType.h"

#include "types/VnSubsetMembers.h"

#include "base/VnException.h"
#include "types/VnIntegerType.h"
#include "types/VnMixedType.h"
#include "values/VnArrayValue.h"
#include "values/VnDimensions.h"
#include "values/VnElement.h"
#include "values/VnScalarValue.h"

#include <QDomElement>

#include <type_traits>

namespace {

using Vn::Kernel::EmptyOf;
using Vn::Kernel::NewScalar;

// The kind's special values as the subset's values hold them. The mixed kind wraps shared
// inner values.
template <class T>
T ErrorOf()
{
    if constexpr (std::is_same_v<T, VnValue>)
        return VnMixedType::ErrorValue();
    else if constexpr (std::is_same_v<T, QString>)
        return QString();
    else if constexpr (std::is_same_v<T, VnReal>)
        return VnReal::Error();
    else
        return T(VnCode32::Error);
}

// Kinds without infinities give their error code; error codes give #NUM!.
template <class T>
T InfinityOf(bool plus)
{
    if constexpr (std::is_same_v<T, VnValue>)
        return plus ? VnIntegerType::PlusInfinityValue() : VnIntegerType::MinusInfinityValue();
    else if constexpr (std::is_same_v<T, QString>)
        return plus ? QStringLiteral("+?") : QStringLiteral("-?");
    else if constexpr (std::is_same_v<T, VnReal>)
        return plus ? VnReal::PlusInfinity() : VnReal::MinusInfinity();
    else if constexpr (std::is_same_v<T, VnInteger>)
        return plus ? VnInteger::PlusInfinity : VnInteger::MinusInfinity;
    else if constexpr (std::is_same_v<T, VnError>)
        return VnError(VnError::Number);
    else
        return T(VnCode32::Error);
}

}  // namespace

template <class T>
VnValue VnSubsetType<T>::CreateValue(const VnDimensions& dimensions) const
{
    if (dimensions.Count() > 0)
        return VnValue(new VnArrayValue<T>(this, dimensions));
    return CreateValue();
}

template <class T>
VnValue VnSubsetType<T>::CreateValue(const VnValue::RElement& element) const
{
    if constexpr (std::is_same_v<T, VnEnumeration>)
        return NewScalar<T>(this, element.ToEnumeration());
    else if constexpr (std::is_same_v<T, VnError>)
        return NewScalar<T>(this, element.ToError());
    else if constexpr (std::is_same_v<T, VnInteger>)
        return NewScalar<T>(this, element.ToInteger());
    else if constexpr (std::is_same_v<T, VnLogical>)
        return NewScalar<T>(this, element.ToLogical());
    else if constexpr (std::is_same_v<T, VnReal>)
        return NewScalar<T>(this, element.ToReal());
    else if constexpr (std::is_same_v<T, QString>)
        return NewScalar<T>(this, element.Text());
    else
        throw VnSystemException(__LINE__, VnSubsetTypeSourceFile,
                                Vn::Kernel::NeverCalledText(QStringLiteral("VnSubsetType<class VnValue>::CreateValue")));
}

template <class T>
VnValue VnSubsetType<T>::CreateValue() const
{
    return NewScalar<T>(this, EmptyOf<T>());
}

template <class T>
VnValue VnSubsetType<T>::CreateEmptyValue() const
{
    return NewScalar<T>(this, EmptyOf<T>());
}

template <class T>
VnValue VnSubsetType<T>::CreateErrorValue() const
{
    return NewScalar<T>(this, ErrorOf<T>());
}

template <class T>
VnValue VnSubsetType<T>::CreateMinusInfinityValue() const
{
    return NewScalar<T>(this, InfinityOf<T>(false));
}

template <class T>
VnValue VnSubsetType<T>::CreatePlusInfinityValue() const
{
    return NewScalar<T>(this, InfinityOf<T>(true));
}

template <class T>
VnValue VnSubsetType<T>::CreateValueFromReal(VnReal value) const
{
    if constexpr (std::is_same_v<T, VnEnumeration>)
        return NewScalar<T>(this, VnEnumeration(VnInteger::FromReal(value).code));
    else if constexpr (std::is_same_v<T, VnInteger>)
        return NewScalar<T>(this, VnInteger::FromReal(value));
    else if constexpr (std::is_same_v<T, VnError>)
        return NewScalar<T>(this, VnError::FromReal(value));
    else if constexpr (std::is_same_v<T, VnLogical>)
        return NewScalar<T>(this, VnLogical::FromReal(value));
    else if constexpr (std::is_same_v<T, VnReal>)
        return NewScalar<T>(this, value);
    else if constexpr (std::is_same_v<T, QString>)
        return NewScalar<T>(this, QString());
    else
        return Superset()->CreateValueFromReal(value);
}

template <class T>
VnValueElement VnSubsetType<T>::CreateElement(const QDomElement& element) const
{
    return Superset()->CreateElement(element);
}

template <class T>
VnValueElement VnSubsetType<T>::CreateElement(int position) const
{
    // Unsigned: a negative position lies past the end.
    if (static_cast<uint32_t>(position) < static_cast<uint32_t>(MemberCount()))
        return VnValueElement(new VnElement<T>(Members()[position]));
    return CreateEmptyElement();
}

template <class T>
VnValueElement VnSubsetType<T>::CreateEmptyElement() const
{
    return VnValueElement(new VnElement<T>(EmptyOf<T>()));
}

#define VN_SUBSET_VALUES(T)                                                                     \
    template VnValue VnSubsetType<T>::CreateValue(const VnDimensions&) const;                   \
    template VnValue VnSubsetType<T>::CreateValue(const VnValue::RElement&) const;              \
    template VnValue VnSubsetType<T>::CreateValue() const;                                      \
    template VnValue VnSubsetType<T>::CreateEmptyValue() const;                                 \
    template VnValue VnSubsetType<T>::CreateErrorValue() const;                                 \
    template VnValue VnSubsetType<T>::CreateMinusInfinityValue() const;                         \
    template VnValue VnSubsetType<T>::CreatePlusInfinityValue() const;                          \
    template VnValue VnSubsetType<T>::CreateValueFromReal(VnReal) const;                        \
    template VnValueElement VnSubsetType<T>::CreateElement(const QDomElement&) const;           \
    template VnValueElement VnSubsetType<T>::CreateElement(int) const;                          \
    template VnValueElement VnSubsetType<T>::CreateEmptyElement() const;

VN_SUBSET_VALUES(VnEnumeration)
VN_SUBSET_VALUES(VnError)
VN_SUBSET_VALUES(VnInteger)
VN_SUBSET_VALUES(VnLogical)
VN_SUBSET_VALUES(VnReal)
VN_SUBSET_VALUES(QString)
VN_SUBSET_VALUES(VnValue)

#undef VN_SUBSET_VALUES
