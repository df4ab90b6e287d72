#pragma once

#include "types/VnType.h"

// The type of values that may hold a value of any type (a mixed scalar wraps its inner value).
// One shared instance exists; its constructor makes the shared empty, error and integer
// infinity mixed values.
class VnMixedType : public VnType
{
public:
    // The shared mixed type; made once, never null.
    static VnMixedType* Instance();
    // The shared mixed values; each call makes the shared type first if need be.
    static const VnValue& EmptyValue();
    static const VnValue& ErrorValue();
    static const VnValue& PlusInfinityValue();
    static const VnValue& MinusInfinityValue();
    // A mixed scalar whose inner value is itself mixed gives that inner value; any other value
    // itself.
    static VnValue UnwrapNestedMixed(const VnValue& value);

    using VnType::Contains;
    using VnType::CreateValue;
    using VnType::CreateValueElement;
    using VnType::LowerBound;
    using VnType::ValueText;

    int Kind() const override { return MixedKind; }
    int Cardinality() const override { return 0; }
    bool IsPrimitive() const override { return false; }
    bool Countable() const override { return false; }
    bool HasRegularSteps() const override { return false; }
    bool HasLowerBound() const override { return false; }
    bool HasUpperBound() const override { return false; }
    bool HasMinValue() const override { return false; }
    bool HasMaxValue() const override { return false; }
    bool Equidistant() const override { return false; }
    bool Constrained() const override { return false; }
    bool IsNumeric() const override { return false; }
    bool StepEquals(const VnValue&) const override { return false; }
    bool IsInterval() const override { return false; }
    bool IsDimensionless() const override { return false; }
    bool Contains(const VnValue::RElement&) const override { return true; }
    bool Contains(const VnValue&) const override { return true; }
    QVector<int> NotContained(const void* values, int count) const override;
    bool IsEqual(const VnType&, bool, bool) const override { return true; }
    bool IsLess(const VnType&) const override { return false; }
    bool CompatibleWith(const VnType& other) const override;
    bool SourceCompatible(const VnType& other) const override;
    bool ConformsTo(const VnType&) const override { return true; }

    VnPtr<VnType> UnboundedType() const override;
    VnPtr<VnType> BaseType() const override;
    // Itself when the other type's BaseType is this one's, else null.
    VnPtr<VnType> WithKindOf(const VnType& other) const override;
    VnNamedObject* TypeObjectIn(const VnModel* model) const override;
    VnPtr<VnType> DifferenceType() const override;
    VnPtr<VnType> CreateLevelType(int level) const override;
    VnPtr<VnType> CreateSubrange(const VnValue& first, const VnValue& last, bool wholeValues) const override;
    VnPtr<VnType> CreateSubrange(const VnValue& first, const VnValue& last) const override;
    VnPtr<VnType> CreateSubrange(int start, int count) const override;
    VnPtr<VnType> operator|(const VnType& other) const override;
    VnPtr<VnType> UnionWith(const VnType& other) const override;
    VnPtr<VnType> operator&(const VnType& other) const override;
    VnPtr<VnType> IntersectionWith(const VnType& other) const override;
    VnPtr<VnType> AsSubset() const override;
    VnPtr<VnType> CreateSubset(const QVector<int>& ordinals) const override;
    // A new empty subset of this type.
    VnPtr<VnType> CreateSubset() const override;

    VnValue operator[](int ordinal) const override;
    VnValue FirstValue() const override;
    VnValue LastValue() const override;
    VnValue EndBound() const override;
    VnValue EndValue() const override;
    VnValue LowerBound(const VnValue& value) const override { return value; }
    int MatchExact(const VnValue&, const void*, int) const override { return -1; }
    int MatchLower(const VnValue&, const void*, int) const override { return -1; }
    int MatchUpper(const VnValue&, const void*, int) const override { return -1; }

    QString ElementName(int index, const DisplayContext& context) const override;
    QString ElementLabel(int index, const DisplayContext& context) const override;
    // The empty text for a null value, else the text the inner value's own type gives.
    QString ValueText(const VnValue& value, const DisplayContext& context) const override;
    // The definition and both reference forms: the type-name token.
    void GetTypeTokens(VnTokenlist& tokens) const override;
    void ReferenceTokens(VnTokenlist& tokens) const override;
    void InlineTokens(VnTokenlist& tokens) const override;

    VnValueElementVector CreateValueElements(int count) const override;
    VnValueElement CreateValueElement(const VnValue& array, int index) const override;
    VnValueElement CreateValueElement(const VnValue& value) const override;

    VnValue CreateValue(const VnDimensions& dimensions) const override;
    VnValue CreateValue(const VnValue::RElement& element) const override;
    VnValue CreateValue(const VnType& target, const VnValue& source) const override;
    VnValue CreateValue(const VnValue& source) const override;
    VnValue CreateValue() const override;
    VnValue CreatePlusInfinityValue() const override;
    VnValue CreateMinusInfinityValue() const override;
    VnValue CreateErrorValue() const override;
    VnValue CreateEmptyValue() const override;
    VnValue CreateValueFromReal(VnReal value) const override;

    const VnMixedType* CastToMixed() const override { return this; }

    // Positions: no value has one (-1; the error real for real positions).
    using VnType::Ordinal;
    using VnType::OrdinalLowerBound;
    using VnType::RealOrdinalEx;
    using VnType::StepAt;
    using VnType::ValueAt;
    int Ordinal(const VnValue::RElement& element) const override;
    int Ordinal(const VnValue& value) const override;
    int OrdinalLowerBound(const VnValue::RElement& element) const override;
    int OrdinalLowerBound(const VnValue& value) const override;
    VnReal RealOrdinalEx(const VnValue::RElement& element) const override;
    VnReal RealOrdinalEx(const VnValue& value) const override;
    VnReal RealOrdinalEx(const VnValue::RElement& element, int mode, int count) const override;
    VnReal RealOrdinalEx(const VnValue& value, int mode, int count) const override;
    // The value is made empty; a null handle stays null. A shared value is copied first, so
    // that other holders keep their content.
    void ValueAt(int ordinal, VnValue::RValue& value) const override;
    void ValueAt(int ordinal, VnValue& value) const override;
    void StepAt(int index, VnValue::RValue& step) const override;
    void StepAt(int index, VnValue& step) const override;
    // A null handle.
    VnValue StopValue() const override;

    // Not supported by this type: each raises the never-called error.
    VnPtr<VnType> ToCompatible(const VnType& other) const override;
    bool Contains(const void* values, int count) const override;

private:
    VnMixedType();
    ~VnMixedType() override;

    VnValue mEmpty;
    VnValue mError;
    VnValue mPlusInfinity;
    VnValue mMinusInfinity;
};
