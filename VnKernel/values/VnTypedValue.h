#pragma once

#include "values/VnElementTraits.h"
#include "values/VnValue.h"

#include <type_traits>

template <class T>
class VnScalarValue;
template <class T>
class VnArrayValue;

// The element operations that scalars and arrays of element kind T share. Derived (a
// VnScalarValue<T> or VnArrayValue<T>) provides Data(), Count() and IsScalarValue; a scalar is
// the one-element case in which every index names its single element.
template <class T, class Derived>
class VnTypedValue : public VnValue::RValue
{
public:
    using Traits = VnElementTraits<T>;
    static constexpr bool IsMixedKind = std::is_same_v<T, VnValue>;
    static_assert(sizeof(T) == Traits::Width, "elements are stored at their kind's width");

    using RValue::AddAt;
    using RValue::Set;
    using RValue::SetAt;

    explicit VnTypedValue(const VnType* type) noexcept : RValue(type) {}
    VnTypedValue(const VnTypedValue& other) noexcept = default;

    int ElementKind() const override { return Traits::Kind; }
    uint32_t ElementWidth() const override { return Traits::Width; }
    void* ElementData() const override { return Self().Data(); }
    void* ElementPointerAt(uint32_t index) const override { return Self().Data() + Slot(index); }
    VnValueElement ValueElement() const override;
    VnValueElement ValueElement(uint32_t index) const override;
    VnValue NewScalar(const void* element) const override;

    void CopyElement(void* destination, uint32_t index, const void* source) const override;
    void CopyElementIf(void* destination, uint32_t index, const void* source, bool copy) const override;
    void CopyElements(void* destination, const void* source, int count) const override;
    void SetEmptyRaw(void* values, uint32_t index) const override;
    void SetErrorRaw(void* values, uint32_t index) const override;
    void SetElement(uint32_t index, const void* element) override;

    void Set(const VnValue::RElement& element) override;
    void Set(int number) override;
    void Set(VnEnumeration code) override;
    void Set(const QString& text) override;
    void Set(VnLogical logical) override;
    void Set(VnReal real) override;
    void Set(VnInteger integer) override;
    void Set(VnError code) override;
    void SetEmpty() override;
    void SetEmptyKeepingKinds() override;
    void SetError() override;
    void SetZero() override;

    bool IsEmptyElement(uint32_t index) const override { return Traits::IsEmpty(Self().Data()[Slot(index)]); }

    bool IsEqual(const RValue& other) const override;
    bool IsLess(const RValue& other) const override;
    bool IsLessOrEqual(const RValue& other) const override;

    void AssignAt(uint32_t index, const VnValue& value) override;
    void SetAt(uint32_t index, VnEnumeration code) override;
    void SetAt(uint32_t index, const QString& text) override;
    void SetAt(uint32_t index, VnLogical logical) override;
    void SetAt(uint32_t index, VnReal real) override;
    void SetAt(uint32_t index, VnInteger integer) override;
    void SetAt(uint32_t index, VnError code) override;
    void SetAt(uint32_t index, const VnValue::RElement& element) override;
    void SetEmptyAt(uint32_t index) override { Self().Data()[Slot(index)] = Traits::Empty(); }
    void SetErrorAt(uint32_t index) override { Self().Data()[Slot(index)] = Traits::Error(); }
    void ClearAt(uint32_t index) override;
    void ClearElement(uint32_t index) override;
    void AddAt(uint32_t index, const VnValue& value) override;
    void AddAt(uint32_t index, VnEnumeration code) override;
    void AddAt(uint32_t index, const QString& text) override;
    void AddAt(uint32_t index, VnLogical logical) override;
    void AddAt(uint32_t index, VnReal real) override;
    void AddAt(uint32_t index, VnInteger integer) override;
    void AddAt(uint32_t index, VnError code) override;

    void AddReal(const RValue& operand) override;
    void AddRealScaled(const RValue& operand, double factor) override;
    void SubtractReal(const RValue& operand) override;
    void SubtractRealScaled(const RValue& operand, double factor) override;
    void AddInteger(const RValue& operand) override;
    void SubtractInteger(const RValue& operand) override;
    void OrLogical(const RValue& operand) override;
    void ReplaceText(const RValue& operand) override;
    void ReplaceError(const RValue& operand) override;
    void AndNotLogical(const RValue& operand) override;
    void ClearText(const RValue& operand) override;
    void ClearError(const RValue& operand) override;
    void AssignReal(const RValue& operand) override;
    void SetScaledDifference(const RValue& a, const RValue& b, double factor) override;
    void SetDifference(const RValue& a, const RValue& b) override;
    void AddDifference(const RValue& a, const RValue& b) override;
    void AddScaledDifference(const RValue& a, const RValue& b, double factor) override;
    void Assign(const RValue& other) override;

    QByteArray ToBytes() const override;
    void FromBytes(const QByteArray& bytes) override;

    // Elements as tokens, each through this value's type (a mixed element through its own
    // value). context: the VnTokenRef whose layout the first token carries, or null for none.
    // The range separates elements by the list separator and clamps last to the elements; the
    // packed form writes one value-array token, reals in the given unit (null: as stored),
    // and raises for texts and mixed values, which have none.
    void WriteElementRange(VnTokenlist& tokens, const void* context, uint32_t first, uint32_t last) const override;
    void WriteElementAt(VnTokenlist& tokens, const void* context, uint32_t index) const override;
    void WritePacked(VnTokenlist& tokens, const void* context, const VnUnit* unit) const override;
    // A new scalar of this value's type holding the value at the position along the axis of
    // elements start, start + stride, … (AxisValueAt). The axis ends where the elements end.
    VnValue ValueAtPosition(double position, uint32_t start, uint32_t stride, int mode) const override;

protected:
    const Derived& Self() const { return static_cast<const Derived&>(*this); }
    static constexpr uint32_t Slot(uint32_t index) { return Derived::IsScalarValue ? 0 : index; }
    // The list type's element count, the bound of list-element codes.
    int32_t MemberCount() const;
    // Sets every element to x.
    void Fill(const T& x);
    // Applies f(element, index) to every element of the receiver after checking the operand.
    template <class F>
    void ForEach(const RValue& operand, F f);
};

#define VN_EXTERN_TYPED_VALUE(T)                             \
    extern template class VnTypedValue<T, VnScalarValue<T>>; \
    extern template class VnTypedValue<T, VnArrayValue<T>>;

VN_EXTERN_TYPED_VALUE(VnReal)
VN_EXTERN_TYPED_VALUE(VnInteger)
VN_EXTERN_TYPED_VALUE(VnLogical)
VN_EXTERN_TYPED_VALUE(VnEnumeration)
VN_EXTERN_TYPED_VALUE(VnError)
VN_EXTERN_TYPED_VALUE(QString)
VN_EXTERN_TYPED_VALUE(VnValue)

#undef VN_EXTERN_TYPED_VALUE
