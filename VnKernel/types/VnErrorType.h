#pragma once

#include "types/VnType.h"

// The type of error literals. Its nine elements are the codes 0 to 8 ("#NULL!", "#DIV/0!",
// "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#N/A", "#UNIT!", "#DIM!"; ordinal = code); the
// empty code and the undefined code 0x7FFFFFFF are values of the type but no elements. One
// shared instance exists; it keeps one shared error scalar per code 0 to 8, one for the empty
// code and one for the undefined code, and hands them out by code. The shared values are
// returned shared, never copied.
class VnErrorType : public VnType
{
public:
    // The shared error type; made once, never null.
    static VnErrorType* Instance();
    // The shared scalar of a code: 0 to 8, the empty code; any other code the undefined one.
    static VnValue ValueOfCode(VnError code);
    // The shared scalar of a code 0 to 8; any other code gives "#N/A" (code 6).
    static VnValue CodeValue(VnError code);
    static VnValue UndefinedValue();
    static VnValue EmptyValue();
    static VnValue ValueErrorValue();
    static VnValue UnitErrorValue();
    static VnValue DimensionErrorValue();
    static VnValue DivisionErrorValue();
    // A code is an element when it lies in 0 to 8.
    static bool IsElementCode(VnError code) { return static_cast<uint32_t>(code.code) < VnError::CodeCount; }

    using VnType::Contains;
    using VnType::CreateElement;
    using VnType::CreateValue;
    using VnType::LowerBound;
    using VnType::Ordinal;
    using VnType::OrdinalLowerBound;
    using VnType::RealOrdinalEx;
    using VnType::StepAt;
    using VnType::ToTokens;
    using VnType::ValueAt;
    using VnType::ValueText;

    int Kind() const override { return ErrorKind; }
    int Cardinality() const override { return VnError::CodeCount; }
    bool Countable() const override { return true; }
    bool IsPrimitive() const override { return true; }
    bool HasLowerBound() const override { return true; }
    bool HasUpperBound() const override { return true; }
    bool HasMinValue() const override { return true; }
    bool HasMaxValue() const override { return true; }
    VnPtr<VnType> UnboundedType() const override;
    VnPtr<VnType> BaseType() const override;
    VnPtr<VnType> DifferenceType() const override;
    VnPtr<VnType> CreateLevelType(int level) const override;
    // The other type's base is the error type: this type; otherwise none.
    VnPtr<VnType> WithKindOf(const VnType& other) const override;
    VnNamedObject* TypeObjectIn(const VnModel* model) const override;
    const VnErrorType* CastToError() const override { return this; }

    // Any two error types are the same, none precedes another.
    bool IsEqual(const VnType&, bool, bool) const override { return true; }
    bool IsLess(const VnType&) const override { return false; }

    // The shared value of an ordinal: the empty and the undefined code give their values, an
    // ordinal 0 to 8 its code's value, any other ordinal "#DIM!" (code 8).
    VnValue operator[](int ordinal) const override;
    VnValue FirstValue() const override;
    VnValue LastValue() const override;
    VnValue EndBound() const override;
    VnValue StopValue() const override;
    VnValue EndValue() const override;
    VnValue StepAt(int index) const override;
    // The ordinal is the code.
    void ValueAt(int ordinal, VnValue::RValue& value) const override;
    void ValueAt(int ordinal, VnValue& value) const override;
    void ValueAt(int ordinal, VnError& value) const override;
    VnError ErrorAt(int index) const override;
    VnValue LowerBound(const VnValue& value) const override { return value; }

    // Membership: the codes 0 to 8. Every value and every run of codes belongs to the type.
    bool Contains(VnError value) const override { return IsElementCode(value); }
    bool Contains(const VnValue::RElement& element) const override;
    bool Contains(const VnValue&) const override { return true; }
    bool Contains(const void*, int) const override { return true; }
    QVector<int> NotContained(const void*, int) const override { return {}; }
    // The ordinal of a code is the code itself, -1 for a code that is no element.
    int Ordinal(VnError value) const override;
    int Ordinal(const VnValue::RElement& element) const override;
    int Ordinal(const VnValue& value) const override;
    int OrdinalLowerBound(VnError value) const override;
    int OrdinalLowerBound(const VnValue::RElement& element) const override;
    int OrdinalLowerBound(const VnValue& value) const override;
    VnReal RealOrdinalEx(VnError value) const override;
    VnReal RealOrdinalEx(const VnValue::RElement& element) const override;
    VnReal RealOrdinalEx(const VnValue& value) const override;

    // Texts of codes, made by the value texts of the type.
    QString ElementName(int index, const DisplayContext& context) const override;
    QString ElementLabel(int index, const DisplayContext& context) const override;
    QString ValueText(VnError value, const DisplayContext& context) const override;
    QString ValueText(const VnValue& value, const DisplayContext& context) const override;

    // Tokens of a code. Without words (the token list's equation form off): the literal of
    // codes 0 to 8 as a text token (any other code "#N/A"), nothing for the empty code, the
    // question mark for the undefined code. With words: the error name of the code (of "#N/A"
    // for any other code), the empty or the error word for the special codes, the latter
    // followed by "(error)" unless the list omits types.
    void ToTokens(VnTokenlist& tokens, VnError value) const override;
    // A scalar, or no value, as its code; arrays are not written here.
    void ToTokens(VnTokenlist& tokens, const VnValue& value, int layout) const override;
    // The type-name token "error".
    void GetTypeTokens(VnTokenlist& tokens) const override;
    void ReferenceTokens(VnTokenlist& tokens) const override;
    void InlineTokens(VnTokenlist& tokens) const override;

    // The nine error names, codes 0 to 8 in order.
    void VisitNamedObjects(const std::function<void(VnNamedObject*)>& visitor) const override;

    // XML element form: the code in decimal, empty text for the empty code, "?" for an
    // undefined code. Reading back, a text that is no code 0 to 8 gives the undefined code.
    VnValueElement CreateElement(const QDomElement& element) const override;
    VnValueElement CreateElement(int code) const override;
    QDomElement AsDomElement(QDomDocument& document, const VnValue::RElement& element) const override;
    VnValueElementVector CreateValueElements(int count) const override;

    // New values, except where the shared ones are answered: the infinities give "#NUM!"
    // (code 5), the error value the undefined value, the empty value the empty one.
    VnValue CreateValue(const VnDimensions& dimensions) const override;
    VnValue CreateValue(const VnValue::RElement& element) const override;
    // An empty source gives the empty code, a source of the target type itself, an error
    // source its code, a mixed source its content converted; any other kind none.
    VnValue CreateValue(const VnType& target, const VnValue& source) const override;
    VnValue CreateValue() const override;
    VnValue CreatePlusInfinityValue() const override;
    VnValue CreateMinusInfinityValue() const override;
    VnValue CreateErrorValue() const override;
    VnValue CreateEmptyValue() const override;
    VnValue CreateValueFromReal(VnReal value) const override;

    VnPtr<VnType> CreateSubrange(const VnValue&, const VnValue&, bool) const override { return nullptr; }
    VnPtr<VnType> CreateSubrange(const VnValue&, const VnValue&) const override { return nullptr; }
    VnPtr<VnType> CreateSubrange(int, int) const override { return nullptr; }
    // Error subsets: of the given codes in the given order; without members; of all nine.
    VnPtr<VnType> CreateSubset(const QVector<int>& codes) const override;
    VnPtr<VnType> CreateSubset() const override;
    VnPtr<VnType> AsSubset() const override;

    // A union with any type is the error type; the intersection with a subset type is that
    // subset, with any other type the error type.
    VnPtr<VnType> operator|(const VnType& other) const override;
    VnPtr<VnType> UnionWith(const VnType& other) const override;
    VnPtr<VnType> operator&(const VnType& other) const override;
    // The intersection of two subsets: the other one.
    VnPtr<VnType> IntersectionWith(const VnType& other) const override;

    // The real positions above; mode and count are not used.
    VnReal RealOrdinalEx(VnError value, int mode, int count) const override;
    VnReal RealOrdinalEx(const VnValue::RElement& element, int mode, int count) const override;
    VnReal RealOrdinalEx(const VnValue& value, int mode, int count) const override;

    bool IsNumeric() const override { return false; }
    // Positions in plain arrays of error codes; the value reads as an error code.
    int MatchExact(const VnValue& value, const void* values, int count) const override;
    int MatchLower(const VnValue& value, const void* values, int count) const override;
    int MatchUpper(const VnValue& value, const void* values, int count) const override;

    // Not supported by this type: each raises the never-called error.
    VnPtr<VnType> ToCompatible(const VnType& other) const override;
    bool Constrained() const override;
    bool Equidistant() const override;
    bool HasRegularSteps() const override;
    bool StepEquals(const VnValue& step) const override;
    void StepAt(int index, VnValue::RValue& step) const override;
    void StepAt(int index, VnValue& step) const override;

private:
    VnErrorType();
    ~VnErrorType() override;

    // A new scalar of a type of error codes.
    static VnValue NewValue(const VnType* type, VnError code);

    VnValue mCodes[VnError::CodeCount];
    VnValue mEmpty;
    VnValue mUndefined;
};
