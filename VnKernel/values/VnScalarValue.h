#pragma once

#include "base/VnBlockPool.h"
#include "values/VnTypedValue.h"

#include <type_traits>

// A value of one element of kind T (VnReal, VnInteger, VnLogical, VnEnumeration, VnError,
// QString, or VnValue for the mixed scalar, whose element is the value it holds). Scalars come
// from a block pool of their own size.
template <class T>
class VnScalarValue : public VnTypedValue<T, VnScalarValue<T>>, public VnPooled<VnScalarValue<T>>
{
    using Base = VnTypedValue<T, VnScalarValue<T>>;

public:
    using Traits = VnElementTraits<T>;
    using VnPooled<VnScalarValue<T>>::operator new;
    using VnPooled<VnScalarValue<T>>::operator delete;
    static constexpr bool IsScalarValue = true;

    // A scalar holding the kind's empty value.
    explicit VnScalarValue(const VnType* type) : Base(type), mElement(Traits::Empty()) {}
    VnScalarValue(const VnType* type, const T& element) : Base(type), mElement(element) {}
    VnScalarValue(const VnScalarValue& other) = default;

    const T& Element() const { return mElement; }
    T* Data() const { return const_cast<T*>(&mElement); }
    static constexpr uint32_t Count() { return 1; }

    // The mixed scalar's content, replaced.
    template <class U = T, class = std::enable_if_t<std::is_same_v<U, VnValue>>>
    void SetInner(const VnValue& inner)
    {
        mElement = inner;
    }

    uint32_t ByteSize() const override;
    VnValue ElementAt(uint32_t index) const override;
    // A mixed scalar held by one handle answers itself, a shared one a new scalar with the
    // same content; either way the answer's content is then made private.
    VnValue Clone() const override;
    // A mixed scalar passes it to its content (made private first); nothing without content.
    void SetEmptyKeepingKinds() override;
    int Sign() const override { return Traits::Sign(mElement); }
    VnValue Abs() const override;

    bool IsError() const override { return Traits::IsError(mElement); }
    bool IsProper() const override { return Traits::IsProper(mElement); }
    bool IsUndefined() const override { return Traits::IsUndefined(mElement); }
    bool IsFinite() const override { return Traits::IsFinite(mElement); }
    bool IsNormal() const override { return Traits::IsNormal(mElement); }
    bool IsNumber() const override { return Traits::IsNumber(mElement); }
    bool IsZero() const override { return Traits::IsZero(mElement); }
    bool IsZeroOrEmpty() const override { return Traits::IsZeroOrEmpty(mElement); }
    bool IsMixed() const override { return Base::IsMixedKind; }
    bool IsEmpty() const override { return Traits::IsEmpty(mElement); }
    bool HasValue() const override { return Traits::HasValue(mElement); }
    VnLogical Not() const override { return Traits::Not(mElement); }

    VnReal ToReal() const override { return Traits::ToReal(mElement); }
    VnInteger ToInteger() const override { return Traits::ToInteger(mElement); }
    VnLogical ToLogical() const override { return Traits::ToLogical(mElement); }
    VnEnumeration ToEnumeration() const override { return Traits::ToEnumeration(mElement); }
    VnError ToError() const override { return Traits::ToError(mElement); }
    QString Text() const override { return Traits::Text(mElement); }
    VnReal AsReal() const override { return Traits::AsReal(mElement); }

    // A mixed scalar: the text of its content as its own type writes it (empty without
    // content).
    QString FormatText(const VnLocaleInfo* locale, const VnNumberFormat& format) const override;
    VnValue Inner() const override;
    VnValue Unwrapped() const override;

    // Sorting comparisons with a scalar of the same class. A mixed scalar without content
    // equals another without and sorts before every other; contents of incompatible types
    // are neither equal nor ordered.
    bool IsEqual(const VnValue::RValue& other) const override;
    bool IsLess(const VnValue::RValue& other) const override;
    bool IsLessOrEqual(const VnValue::RValue& other) const override;

    VnLogical LessZero() const override;
    VnLogical LessOrEqualZero() const override;
    VnLogical EqualZero() const override;
    VnLogical And(const VnValue::RValue& other, int32_t& errorCode) const override;
    VnLogical Or(const VnValue::RValue& other, int32_t& errorCode) const override;
    VnLogical Xor(const VnValue::RValue& other, int32_t& errorCode) const override;
    VnLogical Less(const VnValue::RValue& other, int32_t& errorCode) const override;
    VnLogical LessOrEqual(const VnValue::RValue& other, int32_t& errorCode) const override;
    VnLogical Equal(const VnValue::RValue& other, int32_t& errorCode) const override;

private:
    T mElement;
};

extern template class VnScalarValue<VnReal>;
extern template class VnScalarValue<VnInteger>;
extern template class VnScalarValue<VnLogical>;
extern template class VnScalarValue<VnEnumeration>;
extern template class VnScalarValue<VnError>;
extern template class VnScalarValue<QString>;
extern template class VnScalarValue<VnValue>;
