#include "values/VnScalarValue.h"

#include "arithmetic/VnValueComparison.h"
#include "arithmetic/VnValueLogic.h"
#include "types/VnType.h"

#include <typeinfo>

namespace {

using RValue = VnValue::RValue;
using Vn::Kernel::Connective;
using Vn::Kernel::Relation;

// The contents of two mixed scalars compared by a sorting comparison: only values of
// compatible types and of one class compare.
bool ContentsCompare(const VnValue& a, const VnValue& b)
{
    return a->Type() && b->Type() && a->Type()->CompatibleWith(*b->Type()) && typeid(*a) == typeid(*b);
}

}  // namespace

template <class T>
uint32_t VnScalarValue<T>::ByteSize() const
{
    uint32_t size = (this->Type() ? this->Type()->ByteSize() : 0) + sizeof(*this);
    if constexpr (std::is_same_v<T, QString>)
        size += static_cast<uint32_t>(mElement.capacity()) * 2;
    else if constexpr (std::is_same_v<T, VnValue>)
        size += mElement ? mElement->ByteSize() : 0;
    return size;
}

template <class T>
VnValue VnScalarValue<T>::ElementAt(uint32_t) const
{
    if constexpr (std::is_same_v<T, VnValue>)
        return mElement;
    else
        return VnValue(const_cast<VnScalarValue*>(this));
}

template <class T>
VnValue VnScalarValue<T>::Clone() const
{
    if constexpr (std::is_same_v<T, VnValue>) {
        // A permanent scalar counts as shared, so the shared empty mixed value is copied.
        VnValue copy(this->IsShared() ? new VnScalarValue(*this) : const_cast<VnScalarValue*>(this));
        VnValue::Detach(static_cast<VnScalarValue&>(*copy).mElement);
        return copy;
    } else {
        return VnValue(new VnScalarValue(*this));
    }
}

template <class T>
void VnScalarValue<T>::SetEmptyKeepingKinds()
{
    if constexpr (std::is_same_v<T, VnValue>) {
        if (mElement) {
            VnValue::Detach(mElement);
            mElement->SetEmptyKeepingKinds();
        }
    } else {
        Base::SetEmptyKeepingKinds();
    }
}

template <class T>
VnValue VnScalarValue<T>::Abs() const
{
    if constexpr (std::is_same_v<T, VnReal> || std::is_same_v<T, VnInteger>)
        return VnValue(new VnScalarValue(this->Type(), Traits::Abs(mElement)));
    else if constexpr (std::is_same_v<T, VnValue>)
        return mElement ? mElement->Abs() : VnValue();
    else
        return Base::Abs();
}

template <class T>
QString VnScalarValue<T>::FormatText(const VnLocaleInfo* locale, const VnNumberFormat& format) const
{
    if constexpr (std::is_same_v<T, VnValue>) {
        if (!mElement || !this->Type())
            return QString();
        VnType::DisplayContext context;
        context.locale = locale;
        context.format = &format;
        // The type writes a mixed value by its content's type.
        return this->Type()->ValueText(VnValue(const_cast<VnScalarValue*>(this)), context);
    } else {
        return Base::FormatText(locale, format);
    }
}

template <class T>
VnValue VnScalarValue<T>::Inner() const
{
    if constexpr (std::is_same_v<T, VnValue>)
        return mElement;
    else
        return VnValue(const_cast<VnScalarValue*>(this));
}

template <class T>
VnValue VnScalarValue<T>::Unwrapped() const
{
    if constexpr (std::is_same_v<T, VnValue>)
        return mElement ? mElement->Unwrapped() : VnValue();
    else
        return VnValue(const_cast<VnScalarValue*>(this));
}

template <class T>
VnLogical VnScalarValue<T>::LessZero() const
{
    return Vn::Kernel::CompareScalarWithEmpty(*this, Relation::Less);
}

template <class T>
VnLogical VnScalarValue<T>::LessOrEqualZero() const
{
    return Vn::Kernel::CompareScalarWithEmpty(*this, Relation::LessOrEqual);
}

template <class T>
VnLogical VnScalarValue<T>::EqualZero() const
{
    return Vn::Kernel::CompareScalarWithEmpty(*this, Relation::Equal);
}

template <class T>
VnLogical VnScalarValue<T>::And(const VnValue::RValue& other, int32_t& errorCode) const
{
    return Vn::Kernel::ConnectScalar(*this, other, Connective::And, errorCode);
}

template <class T>
VnLogical VnScalarValue<T>::Or(const VnValue::RValue& other, int32_t& errorCode) const
{
    return Vn::Kernel::ConnectScalar(*this, other, Connective::Or, errorCode);
}

template <class T>
VnLogical VnScalarValue<T>::Xor(const VnValue::RValue& other, int32_t& errorCode) const
{
    return Vn::Kernel::ConnectScalar(*this, other, Connective::Xor, errorCode);
}

template <class T>
VnLogical VnScalarValue<T>::Less(const VnValue::RValue& other, int32_t& errorCode) const
{
    return Vn::Kernel::CompareScalar(*this, other, Relation::Less, errorCode);
}

template <class T>
VnLogical VnScalarValue<T>::LessOrEqual(const VnValue::RValue& other, int32_t& errorCode) const
{
    return Vn::Kernel::CompareScalar(*this, other, Relation::LessOrEqual, errorCode);
}

template <class T>
VnLogical VnScalarValue<T>::Equal(const VnValue::RValue& other, int32_t& errorCode) const
{
    return Vn::Kernel::CompareScalar(*this, other, Relation::Equal, errorCode);
}

template <class T>
bool VnScalarValue<T>::IsEqual(const VnValue::RValue& other) const
{
    if constexpr (std::is_same_v<T, VnValue>) {
        if (typeid(other) != typeid(*this))
            return Base::IsEqual(other);  // raises: a foreign class
        const VnValue& that = static_cast<const VnScalarValue&>(other).Element();
        if (!mElement || !that)
            return !mElement && !that;
        return ContentsCompare(mElement, that) && mElement->IsEqual(*that);
    } else {
        return Base::IsEqual(other);
    }
}

template <class T>
bool VnScalarValue<T>::IsLess(const VnValue::RValue& other) const
{
    if constexpr (std::is_same_v<T, VnValue>) {
        if (typeid(other) != typeid(*this))
            return Base::IsLess(other);  // raises: a foreign class
        const VnValue& that = static_cast<const VnScalarValue&>(other).Element();
        if (!mElement || !that)
            return !mElement && that;
        return ContentsCompare(mElement, that) && mElement->IsLess(*that);
    } else {
        return Base::IsLess(other);
    }
}

template <class T>
bool VnScalarValue<T>::IsLessOrEqual(const VnValue::RValue& other) const
{
    if constexpr (std::is_same_v<T, VnValue>) {
        if (typeid(other) != typeid(*this))
            return Base::IsLessOrEqual(other);  // raises: a foreign class
        const VnValue& that = static_cast<const VnScalarValue&>(other).Element();
        if (!mElement || !that)
            return !mElement;
        return ContentsCompare(mElement, that) && mElement->IsLessOrEqual(*that);
    } else {
        return Base::IsLessOrEqual(other);
    }
}

template class VnScalarValue<VnReal>;
template class VnScalarValue<VnInteger>;
template class VnScalarValue<VnLogical>;
template class VnScalarValue<VnEnumeration>;
template class VnScalarValue<VnError>;
template class VnScalarValue<QString>;
template class VnScalarValue<VnValue>;
