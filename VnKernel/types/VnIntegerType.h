#pragma once

#include "types/VnType.h"

#include <cstdint>

// The type of integer quantities: an arithmetic sequence of points (lower bound, lower +
// step, ...) and a mode. In Fixpoints every point is an element; in the other modes
// successive points bound the elements. A special lower bound means unbounded below, a count
// of +infinity unbounded above. Immutable once built.
class VnIntegerType : public VnType
{
public:
    // A Fixpoints range from its first point, step and point count.
    VnIntegerType(VnInteger lower, VnInteger step, VnInteger count);
    // A range from its limits; the upper limit is kept as given, the count derived.
    VnIntegerType(VnInteger lower, VnInteger upper, VnInteger step, int mode);
    ~VnIntegerType() override;

    // The shared instance when the arguments describe it, else a new Fixpoints type.
    static VnPtr<VnType> Create(VnInteger lower, VnInteger step, VnInteger count);

    // The shared unbounded integer type; made once, never null.
    static VnIntegerType* Instance();
    // Shared scalars of the shared type (a new handle each call).
    static VnValue MinusInfinityValue();
    static VnValue PlusInfinityValue();
    static VnValue ZeroValue();
    // A new scalar of a type of integer elements holding the datum unchanged.
    static VnValue CreateValue(const VnType* type, VnInteger datum);

    VnInteger Lower() const { return mLower; }
    VnInteger Upper() const { return mUpper; }
    VnInteger Step() const { return mStep; }
    VnInteger Count() const { return mCount; }
    // The point at an ordinal: lower + step × ordinal, saturating (any 32-bit ordinal).
    VnInteger ValueOf(int32_t ordinal) const;

    using VnType::CreateValue;
    using VnType::EndValueAt;
    using VnType::LowerBound;
    using VnType::MidValueAt;
    using VnType::ValueAt;
    using VnType::CreateValueElement;
    using VnType::Contains;
    using VnType::Ordinal;
    using VnType::RealOrdinalEx;

    int Kind() const override { return IntegerKind; }
    int TypeMode() const override { return mMode; }
    bool IsInterval() const override { return mMode != Fixpoints; }
    bool IsPrimitive() const override { return true; }
    bool IsNumeric() const override { return true; }
    VnPtr<VnType> UnboundedType() const override;
    VnPtr<VnType> BaseType() const override;
    // Itself on an integer type; on a real type without base units the same points as reals
    // (the unbounded real type when this type is not countable); null on any other type.
    VnPtr<VnType> WithKindOf(const VnType& other) const override;
    // The model's built-in named integer type.
    VnNamedObject* TypeObjectIn(const VnModel* model) const override;
    VnPtr<VnType> CreateLevelType(int level) const override;

    int Cardinality() const override;
    int PointCount() const override { return mCount; }
    bool Countable() const override;
    bool IsRange() const override { return Countable(); }
    bool AllowsSubrange() const override { return Countable(); }
    bool Constrained() const override;

    VnValue operator[](int ordinal) const override;
    VnValueElement CreateElement(int ordinal) const override;
    using VnType::CreateElement;
    VnValue FirstValue() const override;
    VnValue LastValue() const override;
    VnValue EndBound() const override;
    VnValue EndValue() const override;
    VnValue MinValue() const override;
    VnValue MaxValue() const override;
    void ValueAt(int ordinal, VnInteger& value) const override;
    void EndValueAt(int ordinal, VnValue& value) const override;
    void EndValueAt(int ordinal, VnInteger& value) const override;
    void MidValueAt(int ordinal, VnValue& value) const override;
    void MidValueAt(int ordinal, VnInteger& value) const override;
    void MidValueAt(int ordinal, VnReal& value) const override;
    // The point at or below a value, clamped to the last element; empty below the first.
    VnInteger LowerBound(VnInteger value) const override;
    VnValue LowerBound(const VnValue& value) const override;

    int MatchExact(const VnValue& value, const void* values, int count) const override;
    int MatchLower(const VnValue& value, const void* values, int count) const override;
    int MatchUpper(const VnValue& value, const void* values, int count) const override;

    const VnIntegerType* CastToInteger() const override { return this; }

    // Membership. A value is contained when it is one of the points (any value at or above
    // an ordinary lower bound when the count is unbounded). An empty value counts as 0; a
    // plain array holds 32-bit codes and its empty codes are skipped.
    bool Contains(VnInteger value) const override;
    // Only whole numbers can be contained.
    bool Contains(VnReal value) const override;
    // A null handle is not contained; values other than integers and reals are not either.
    bool Contains(const VnValue& value) const override;
    bool Contains(const VnValue::RElement& element) const override;
    bool Contains(const void* values, int count) const override;
    QVector<int> NotContained(const void* values, int count) const override;
    // The ordinal of a point; -1 for any other value, a special value or a type without an
    // ordinary lower bound and a positive step.
    int Ordinal(VnInteger value) const override;
    int Ordinal(const VnValue& value) const override;
    int Ordinal(const VnValue::RElement& element) const override;
    // The ordinal of a point as a real (within a millionth); empty for any other value.
    VnReal RealOrdinalEx(VnInteger value) const override;
    VnReal RealOrdinalEx(const VnValue& value) const override;
    VnReal RealOrdinalEx(const VnValue::RElement& element) const override;

    // Relations with another type and values of this type.
    VnPtr<VnType> DifferenceType() const override;
    bool CompatibleWith(const VnType& other) const override;
    bool ConformsTo(const VnType& other) const override;
    // Integers; reals of a pure number (leniently of any unit).
    bool SourceCompatible(const VnType& other) const override;
    bool AcceptsType(const VnType& other, bool lenient) const override;
    bool IsEqual(const VnType& other, bool loose, bool ignoreOwner) const override;
    bool IsLess(const VnType& other) const override;
    bool SameStepAs(const VnType& other) const override;
    bool SamePointsAs(const VnType& other) const override;
    // This type's points are points of the other type (same step, within its bounds).
    bool FitsIn(const VnType& other) const override;
    // As FitsIn, but this step may be a whole multiple of the other's.
    bool FitsCoarserIn(const VnType& other) const override;
    VnValue CreateValue(const VnDimensions& dimensions) const override;
    VnValue CreateValue(const VnValue::RElement& element) const override;
    VnValue CreateValue(const VnType& target, const VnValue& source) const override;
    VnValue CreateValue() const override;
    VnValue CreatePlusInfinityValue() const override;
    VnValue CreateMinusInfinityValue() const override;
    VnValue CreateErrorValue() const override;
    VnValue CreateEmptyValue() const override;
    VnValue CreateValueFromReal(VnReal value) const override;
    VnValueElementVector CreateValueElements(int count) const override;
    VnValueElement CreateValueElement(const VnValue& array, int index) const override;
    VnValueElement CreateValueElement(const VnValue& value) const override;
    VnValueElement CreateEmptyElement() const override;
    // The stored form of one element: an element "element" whose text is the decimal code,
    // empty for empty, "+?" and "-?" for the infinities and "?" for the error code.
    VnValueElement CreateElement(const QDomElement& element) const override;
    QDomElement AsDomElement(QDomDocument& document, const VnValue::RElement& element) const override;

    // Searches of a plain array of 32-bit codes compared as signed numbers: the first equal
    // element; the last element not above the value in an ascending array; the last element
    // not below it in a descending array; -1 when there is none.
    static int MatchExactCode(int32_t value, const int32_t* values, int count);
    static int MatchLowerCode(int32_t value, const int32_t* values, int count);
    static int MatchUpperCode(int32_t value, const int32_t* values, int count);

    // Text forms: the definition as tokens, the type keyword, element names and labels, the
    // text of a value or of a range of two values (a, and when b differs, the range word
    // and b).
    void GetTypeTokens(VnTokenlist& tokens) const override;
    // An integer literal; special values as the type writes them (Vn::Kernel::AppendSpecialValue).
    using VnType::ToTokens;
    void ToTokens(VnTokenlist& tokens, VnInteger value) const override;
    void InlineTokens(VnTokenlist& tokens) const override;
    QString ElementName(int index, const DisplayContext& context) const override;
    QString ElementLabel(int index, const DisplayContext& context) const override;
    using VnType::ValueText;
    QString ValueText(VnInteger value, const DisplayContext& context) const override;
    QString ValueText(const VnValue& value, const DisplayContext& context) const override;
    QString ValueText(VnInteger a, VnInteger b, const DisplayContext& context) const;
    // Null handles read as empty.
    QString ValueText(const VnValue& a, const VnValue& b, const DisplayContext& context) const;

    // Bounds: an ordinary lower bound; an ordinary upper bound.
    bool HasLowerBound() const override;
    bool HasUpperBound() const override;

    // Derived types. Each returns this type (one more reference) when nothing changes, a new
    // type, or null when the derivation is impossible. Ranges built from a first point, step
    // and count are in Fixpoints mode whatever this type's mode.
    VnPtr<VnType> AsMidpoints() const override;
    VnPtr<VnType> AsIntervals() const override;
    VnPtr<VnType> AsIntervalsFromPoints() const override;
    VnPtr<VnType> AsFixpoints() const override;
    VnPtr<VnType> AsStages() const override;
    VnPtr<VnType> AsLockedStages() const override;
    using VnType::CreateSubrange;
    VnPtr<VnType> CreateSubrange(const VnValue& lower, const VnValue& upper, const VnValue& step,
                                 int mode) const override;
    VnPtr<VnType> CreateSubrange(const VnValue& lower, const VnValue& upper) const override;
    VnPtr<VnType> CreateSubrange(int start, int count) const override;
    // Grown or shrunk by count points at the end; the position is not used.
    VnPtr<VnType> CreateEnlarged(int position, int count) const override;
    VnPtr<VnType> CreateDeleted(int position, int count) const override;
    VnPtr<VnType> ExtendAtStart(int count) const override;
    VnPtr<VnType> ExtendAtEnd(int count) const override;
    VnPtr<VnType> Append(const VnType& other) const override;
    // Subsets over this type. A type that is not countable, or whose member list would be
    // longer than MaxSubsetMembers, raises VnUserException.
    VnPtr<VnType> AsSubset() const override;
    VnPtr<VnType> CreateSubset(const QVector<int>& ordinals) const override;
    VnPtr<VnType> CreateSubset() const override;
    VnPtr<VnType> operator|(const VnType& other) const override;
    VnPtr<VnType> UnionWith(const VnType& other) const override;
    VnPtr<VnType> operator&(const VnType& other) const override;
    VnPtr<VnType> IntersectionWith(const VnType& other) const override;
    // Integer types carry no unit: products, quotients and powers are this type.
    VnPtr<VnType> operator*(const VnType& other) const override;
    VnPtr<VnType> operator/(const VnType& other) const override;
    VnPtr<VnType> operator^(int power) const override;
    void ElementOrdinalMap(const VnType& other, QVector<int>& map) const override;

    // Positions. The forms above use mode 0 and ElementCount. Offsets of ordinary values are
    // exact (64 bits), so that a member of a wide range is never lost to saturation.
    using VnType::OrdinalLowerBound;
    using VnType::StepAt;
    // The ordinal of the last point at or below a value (rounding down for a positive step),
    // clamped to the last element; -1 below the first point and for a step of 0.
    int OrdinalLowerBound(VnInteger value) const override;
    int OrdinalLowerBound(const VnValue::RElement& element) const override;
    int OrdinalLowerBound(const VnValue& value) const override;
    VnReal RealOrdinalEx(VnReal value) const override;
    // (value - lower) / step in reals, shaped by ShapedPosition; the element and value forms
    // read the value as a real.
    VnReal RealOrdinalEx(VnInteger value, int mode, int count) const override;
    VnReal RealOrdinalEx(VnReal value, int mode, int count) const override;
    VnReal RealOrdinalEx(const VnValue::RElement& element, int mode, int count) const override;
    VnReal RealOrdinalEx(const VnValue& value, int mode, int count) const override;
    void ValueAt(int ordinal, VnValue::RValue& value) const override;
    void ValueAt(int ordinal, VnValue& value) const override;
    // The step, at every index.
    void StepAt(int index, VnInteger& step) const override;
    void StepAt(int index, VnValue::RValue& step) const override;
    void StepAt(int index, VnValue& step) const override;
    // The upper bound.
    VnValue StopValue() const override;
    // The value read as an integer (null as empty, which counts as 0) equals the step.
    bool StepEquals(const VnValue& step) const override;

    // Not supported by this type: each raises the never-called error.
    VnPtr<VnType> CreateSubrange(const VnValue& first, const VnValue& last, bool wholeValues) const override;
    VnPtr<VnType> ToCompatible(const VnType& other) const override;
    bool Equidistant() const override;
    bool HasMinValue() const override;
    bool HasMaxValue() const override;
    bool HasRegularSteps() const override;

private:
    // Every field given, stored as given.
    VnIntegerType(VnInteger lower, VnInteger upper, VnInteger step, VnInteger count, int mode);
    VnPtr<VnType> WithMode(int mode) const;

    // The value of the last element: the upper bound in fixpoint mode, else the point that
    // starts the last element.
    VnInteger LastElementValue() const;

    VnInteger mLower;
    VnInteger mUpper;
    VnInteger mStep;
    VnInteger mCount;
    int32_t mMode;
};
