#pragma once

#include "types/VnType.h"

// The type of three-valued logical values. Its three elements are false, true and error
// (ordinals 0, 1, 2). One shared instance exists; it owns four shared scalars (one per
// element and the empty logical) made before the type is handed out.
class VnLogicalType : public VnType
{
public:
    // The shared logical type; made once, never null.
    static VnLogicalType* Instance();
    // A new scalar of a type of logical elements holding the code unchanged.
    static VnValue CreateValue(const VnType* type, VnLogical datum);
    // The code of an ordinal: 0 false, 1 true, 2 error.
    static VnLogical CodeOfOrdinal(int ordinal);

    using VnType::Contains;
    using VnType::CreateElement;
    using VnType::CreateValue;
    using VnType::CreateValueElement;
    using VnType::LowerBound;
    using VnType::ValueText;

    int Kind() const override { return LogicalKind; }
    int Cardinality() const override { return 3; }
    bool IsPrimitive() const override { return true; }
    bool Countable() const override { return true; }
    bool HasRegularSteps() const override { return true; }
    bool HasLowerBound() const override { return true; }
    bool HasUpperBound() const override { return true; }
    bool HasMinValue() const override { return true; }
    bool HasMaxValue() const override { return true; }
    bool Equidistant() const override { return true; }
    bool Constrained() const override { return false; }
    bool IsNumeric() const override { return false; }
    bool StepEquals(const VnValue&) const override { return false; }
    bool IsInterval() const override { return false; }
    bool IsDimensionless() const override { return false; }
    bool Contains(VnLogical) const override { return true; }
    bool Contains(const VnValue::RElement&) const override { return true; }
    bool Contains(const VnValue&) const override { return true; }
    bool Contains(const void* values, int count) const override;
    QVector<int> NotContained(const void* values, int count) const override;
    bool IsEqual(const VnType&, bool, bool) const override { return true; }
    bool IsLess(const VnType&) const override { return false; }
    bool CompatibleWith(const VnType& other) const override;
    bool SourceCompatible(const VnType& other) const override;
    bool ConformsTo(const VnType& other) const override;

    VnPtr<VnType> UnboundedType() const override;
    VnPtr<VnType> BaseType() const override;
    // Itself when the other type's BaseType is this one's, else null.
    VnPtr<VnType> WithKindOf(const VnType& other) const override;
    VnNamedObject* TypeObjectIn(const VnModel* model) const override;
    VnPtr<VnType> DifferenceType() const override;
    VnPtr<VnType> CreateLevelType(int level) const override;
    VnPtr<VnType> operator|(const VnType& other) const override;
    VnPtr<VnType> UnionWith(const VnType& other) const override;
    VnPtr<VnType> IntersectionWith(const VnType& other) const override;
    VnPtr<VnType> operator&(const VnType& other) const override;
    // Subsets of the logical codes: all three; those at the ordinals; none.
    VnPtr<VnType> AsSubset() const override;
    VnPtr<VnType> CreateSubset(const QVector<int>& ordinals) const override;
    VnPtr<VnType> CreateSubset() const override;
    // Subsets of consecutive codes: between two logical values (both overloads), from a start
    // ordinal and a count.
    VnPtr<VnType> CreateSubrange(const VnValue& first, const VnValue& last, bool wholeValues) const override;
    VnPtr<VnType> CreateSubrange(const VnValue& first, const VnValue& last) const override;
    VnPtr<VnType> CreateSubrange(int start, int count) const override;

    // The shared value of an ordinal: 0 false, 1 true, 2 and above error, the empty code
    // the empty logical (any other code error).
    VnValue operator[](int ordinal) const override;
    VnValue FirstValue() const override;
    VnValue LastValue() const override;
    VnValue EndBound() const override;
    VnValue EndValue() const override;
    VnLogical LogicalAt(int index) const override;
    VnLogical LowerBound(VnLogical value) const override { return value; }
    VnValue LowerBound(const VnValue& value) const override { return value; }
    int MatchExact(const VnValue& value, const void* values, int count) const override;
    int MatchLower(const VnValue& value, const void* values, int count) const override;
    int MatchUpper(const VnValue& value, const void* values, int count) const override;

    QString ElementName(int index, const DisplayContext& context) const override;
    QString ElementLabel(int index, const DisplayContext& context) const override;
    QString ValueText(VnLogical value, const DisplayContext& context) const override;
    // The true or false constant; the empty and the error code as special values.
    using VnType::ToTokens;
    void ToTokens(VnTokenlist& tokens, VnLogical value) const override;
    // The definition and both reference forms: the type-name token.
    void GetTypeTokens(VnTokenlist& tokens) const override;
    void ReferenceTokens(VnTokenlist& tokens) const override;
    void InlineTokens(VnTokenlist& tokens) const override;
    // The objects that the false and true tokens refer to.
    void VisitNamedObjects(const std::function<void(VnNamedObject*)>& visitor) const override;
    QString ValueText(const VnValue& value, const DisplayContext& context) const override;

    // "true" and "false" (any case, blanks around), empty for no text, error otherwise.
    VnValueElement CreateElement(const QDomElement& element) const override;
    VnValueElement CreateElement(int ordinal) const override;
    VnValueElement CreateEmptyElement() const override;
    QDomElement AsDomElement(QDomDocument& document, const VnValue::RElement& element) const override;
    VnValueElementVector CreateValueElements(int count) const override;
    VnValueElement CreateValueElement(const VnValue& array, int index) const override;
    VnValueElement CreateValueElement(const VnValue& value) const override;

    VnValue CreateValue(const VnDimensions& dimensions) const override;
    VnValue CreateValue(const VnValue::RElement& element) const override;
    VnValue CreateValue(const VnType& target, const VnValue& source) const override;
    VnValue CreateValue() const override;
    VnValue CreatePlusInfinityValue() const override;
    VnValue CreateMinusInfinityValue() const override;
    VnValue CreateErrorValue() const override;
    VnValue CreateEmptyValue() const override;
    VnValue CreateValueFromReal(VnReal value) const override;

    const VnLogicalType* CastToLogical() const override { return this; }

    // Positions: false 0, true 1, error 2; the empty code has none.
    using VnType::Ordinal;
    using VnType::OrdinalLowerBound;
    using VnType::RealOrdinalEx;
    using VnType::StepAt;
    using VnType::ValueAt;
    int Ordinal(VnLogical value) const override;
    int Ordinal(const VnValue::RElement& element) const override;
    int Ordinal(const VnValue& value) const override;
    int OrdinalLowerBound(VnLogical value) const override;
    int OrdinalLowerBound(const VnValue::RElement& element) const override;
    int OrdinalLowerBound(const VnValue& value) const override;
    // The ordinal as a real, -1 for none; mode and count are not used.
    VnReal RealOrdinalEx(VnLogical value) const override;
    VnReal RealOrdinalEx(const VnValue::RElement& element) const override;
    VnReal RealOrdinalEx(const VnValue& value) const override;
    VnReal RealOrdinalEx(VnLogical value, int mode, int count) const override;
    VnReal RealOrdinalEx(const VnValue::RElement& element, int mode, int count) const override;
    VnReal RealOrdinalEx(const VnValue& value, int mode, int count) const override;
    // Positions outside 0..2 give the error code.
    void ValueAt(int ordinal, VnLogical& value) const override;
    void ValueAt(int ordinal, VnValue::RValue& value) const override;
    void ValueAt(int ordinal, VnValue& value) const override;
    // The logical error: the elements have no step.
    void StepAt(int index, VnValue::RValue& step) const override;
    void StepAt(int index, VnValue& step) const override;
    // The value of the last element, the logical error.
    VnValue StopValue() const override;

    // Not supported by this type: each raises the never-called error.
    VnPtr<VnType> ToCompatible(const VnType& other) const override;

private:
    VnLogicalType();
    ~VnLogicalType() override;

    VnValue mValues[3];  // by ordinal: false, true, error
    VnValue mEmpty;
};
