#pragma once

#include "types/VnType.h"

#include <atomic>
#include <cstdint>

// The type of real quantities: a unit (values are held in its base form: n in the unit is
// n × scale + offset), bounds, a step (a unit whose scale is the step size; VnUnit::Zero for
// a continuous type), a point count and a mode. Points are value(0), value(1), ...; the
// position and value functions are chosen once from the step and the unit so that element
// access never tests the unit again: a month step over second points and a second step over
// month points step through the calendar, every other type is linear. Immutable once built,
// except that the unbounded-type cache is filled on first use (published atomically).
class VnRealType : public VnType
{
public:
    // value → fractional ordinal; ordinal → value.
    using PositionFunction = VnReal (*)(const VnRealType& type, VnReal value);
    using ValueFunction = VnReal (*)(const VnRealType& type, int32_t ordinal);

    // The main form: the upper bound is derived. A null unit is VnUnit::One, a null step
    // VnUnit::Zero; mode 0 is Fixpoints.
    VnRealType(const VnUnit* unit, VnReal lower, const VnUnit* step, VnInteger count, int mode);
    // Every field given; only the calendar variant is derived.
    VnRealType(const VnUnit* unit, VnReal lower, VnReal upper, const VnUnit* step, VnInteger count, int mode);
    // From limits: the count derived, the upper bound snapped to the last point.
    VnRealType(const VnUnit* unit, VnReal lower, VnReal upper, const VnUnit* step, int mode);
    ~VnRealType() override;

    // The shared instance when nothing restricts the type (any mode), else a new type by the
    // main form.
    static VnPtr<VnType> Create(const VnUnit* unit, VnReal lower, const VnUnit* step, VnInteger count, int mode);
    // The shared instance when nothing restricts the type, else a new type with exactly
    // these fields.
    static VnPtr<VnType> Create(const VnUnit* unit, VnReal lower, VnReal upper, const VnUnit* step,
                                VnInteger count, int mode);

    // The shared unbounded real type without unit; made once, never null.
    static VnRealType* Instance();
    // Shared scalars of the shared type (a new handle each call).
    static VnValue ErrorValue();
    static VnValue ZeroValue();
    static VnValue OneValue();
    // A new scalar of a type of real elements holding the datum unchanged.
    static VnValue CreateValue(const VnType* type, VnReal datum);
    // A new type with the bounds, step, count and mode of the type and another unit (null:
    // VnUnit::One).
    static VnPtr<VnType> WithUnit(const VnRealType& type, const VnUnit* unit);

    VnReal Lower() const { return mLower; }
    VnReal Upper() const { return mUpper; }
    const VnUnit& StepUnit() const { return *mStep; }
    VnInteger Count() const { return mCount; }
    const VnUnit& UnitOfValues() const { return *mUnit; }
    // The fractional ordinal of a value and the value of an ordinal (any 32-bit ordinal).
    VnReal PositionOf(VnReal value) const { return mPosition(*this, value); }
    VnReal ValueOf(int32_t ordinal) const { return mValue(*this, ordinal); }
    bool IsCalendarStepped() const;
    // A fractional position on a grid of count elements read as an element ordinal: the
    // whole ordinal when the position lies within a millionth of one, empty otherwise (also
    // for a count of 0 or below and for positions that are not numbers).
    static VnReal WholeOrdinal(double position, int32_t count);

    using VnType::CreateValue;
    using VnType::EndValueAt;
    using VnType::LowerBound;
    using VnType::MidValueAt;
    using VnType::ValueAt;
    using VnType::CreateValueElement;
    using VnType::CreateElement;
    using VnType::Contains;
    using VnType::Ordinal;
    using VnType::RealOrdinalEx;

    int Kind() const override { return RealKind; }
    int TypeMode() const override { return mMode; }
    bool IsInterval() const override { return mMode != Fixpoints; }
    bool IsPrimitive() const override { return true; }
    bool IsNumeric() const override { return true; }
    // The same unit without bounds, step or mode; cached on first use.
    VnPtr<VnType> UnboundedType() const override;
    VnPtr<VnType> BaseType() const override;
    // Itself on a real type of the same base unit; date points carried between seconds and
    // months; the unbounded integer type for an uncountable type without base units; else null.
    VnPtr<VnType> WithKindOf(const VnType& other) const override;
    // The model's built-in named real type.
    VnNamedObject* TypeObjectIn(const VnModel* model) const override;
    // The same type with its unit normalised (VnUnit::Normalized) or substituted; itself when
    // the unit stays the same object.
    VnPtr<VnType> WithNormalizedUnit(int option) const override;
    VnPtr<VnType> WithUnit(const VnUnit::Substitution& substitution) const override;
    VnPtr<VnType> CreateLevelType(int level) const override;

    int Cardinality() const override;
    int PointCount() const override { return mCount; }
    bool Countable() const override;
    bool IsRange() const override { return Countable(); }
    bool AllowsSubrange() const override { return Countable(); }
    bool Constrained() const override;
    bool HasLowerBound() const override;
    bool HasUpperBound() const override;
    bool Continuous() const override;
    bool HasRegularSteps() const override;
    bool Equidistant() const override;
    bool HasNoBaseUnits() const override;
    bool HasPlainUnit() const override;
    bool IsUnitless() const override { return HasPlainUnit(); }
    bool IsDimensionless() const override { return HasPlainUnit(); }
    VnConstPtr<VnUnit> Unit() const override;

    VnValue operator[](int ordinal) const override;
    VnValueElement CreateElement(int ordinal) const override;
    VnReal RealAt(int index) const override;
    VnValue FirstValue() const override;
    VnValue LastValue() const override;
    VnValue EndBound() const override;
    VnValue EndValue() const override;
    VnValue MinValue() const override;
    VnValue MaxValue() const override;
    void ValueAt(int ordinal, VnReal& value) const override;
    void EndValueAt(int ordinal, VnValue& value) const override;
    void EndValueAt(int ordinal, VnReal& value) const override;
    void MidValueAt(int ordinal, VnValue& value) const override;
    void MidValueAt(int ordinal, VnReal& value) const override;
    // The point at or below a value (within a hundred-thousandth of a step), clamped to the
    // last element; empty below the first.
    VnReal LowerBound(VnReal value) const override;
    VnValue LowerBound(const VnValue& value) const override;

    int MatchExact(const VnValue& value, const void* values, int count) const override;
    int MatchLower(const VnValue& value, const void* values, int count) const override;
    int MatchUpper(const VnValue& value, const void* values, int count) const override;

    const VnRealType* CastToReal() const override { return this; }

    // Membership. The empty real lies in every real type, other NaNs in none. A countable
    // type contains its points; an uncountable one everything between its finite bounds,
    // within 1e-12. The plain-array forms test an array of reals with tolerances relative to
    // the range (at least 1e-6 when only one bound is finite) and do not skip NaNs.
    bool Contains(VnReal value) const override;
    // A null handle is tested as the empty real.
    bool Contains(const VnValue& value) const override;
    bool Contains(const VnValue::RElement& element) const override;
    bool Contains(const void* values, int count) const override;
    QVector<int> NotContained(const void* values, int count) const override;
    // The ordinal of the point a value lies on (within a millionth of a step); -1 for any
    // other value and for NaNs.
    int Ordinal(VnReal value) const override;
    int Ordinal(const VnValue& value) const override;
    int Ordinal(const VnValue::RElement& element) const override;
    // That ordinal as a real; empty for any other value.
    VnReal RealOrdinalEx(VnReal value) const override;
    VnReal RealOrdinalEx(const VnValue& value) const override;
    VnReal RealOrdinalEx(const VnValue::RElement& element) const override;

    // Relations with another type and values of this type.
    VnPtr<VnType> DifferenceType() const override;
    bool CompatibleWith(const VnType& other) const override;
    bool ConformsTo(const VnType& other) const override;
    // Integers when this unit has no base units; reals of the same base, or both points in
    // time in seconds or months.
    bool SourceCompatible(const VnType& other) const override;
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
    // The stored form of one element: an element "element" whose text is the number in the
    // type's unit with 12 significant digits, empty for empty, "+?" and "-?" for the
    // infinities and "?" for the error real.
    VnValueElement CreateElement(const QDomElement& element) const override;
    QDomElement AsDomElement(QDomDocument& document, const VnValue::RElement& element) const override;

    // Searches of a plain array of reals, as MatchExact, MatchLower and MatchUpper describe
    // them; -1 when there is none. MatchUpperReal also serves outside the type system.
    static int MatchExactReal(VnReal value, const VnReal* values, int count);
    static int MatchLowerReal(VnReal value, const VnReal* values, int count);
    static int MatchUpperReal(VnReal value, const VnReal* values, int count);

    // Text forms: the definition as tokens, the type keyword or unit, element names and
    // labels (calendar periods for date types when the format asks for the special form),
    // the text of a value or of a range of two values, and the label setting of the model
    // that applies to this type.
    void GetTypeTokens(VnTokenlist& tokens) const override;
    // A real literal in the type's unit, followed by the unit unless it is plain or the list
    // writes typed elements (the unit then follows the array); special values as the type
    // writes them (Vn::Kernel::AppendSpecialValue).
    using VnType::ToTokens;
    void ToTokens(VnTokenlist& tokens, VnReal value) const override;
    // An integer converted to a real, special codes included, written as a number with the unit.
    void ToTokens(VnTokenlist& tokens, VnInteger value) const override;
    void InlineTokens(VnTokenlist& tokens) const override;
    QString ElementName(int index, const DisplayContext& context) const override;
    QString ElementLabel(int index, const DisplayContext& context) const override;
    using VnType::ValueText;
    QString ValueText(VnReal value, const DisplayContext& context) const override;
    QString ValueText(const VnValue& value, const DisplayContext& context) const override;
    // shortForm leaves the end out of a range where it can.
    QString ValueText(VnReal a, VnReal b, const DisplayContext& context, bool shortForm) const;
    // Null handles read as empty.
    QString ValueText(const VnValue& a, const VnValue& b, const DisplayContext& context, bool shortForm) const;
    int ModelMode(const VnModel* model) const override;

    // Derived types. Each returns this type (one more reference) when nothing changes, a new
    // type, or null when the derivation is impossible; the mode is kept unless said otherwise.
    VnPtr<VnType> AsMidpoints() const override;
    VnPtr<VnType> AsIntervals() const override;
    VnPtr<VnType> AsIntervalsFromPoints() const override;
    VnPtr<VnType> AsFixpoints() const override;
    VnPtr<VnType> AsStages() const override;
    VnPtr<VnType> AsLockedStages() const override;
    using VnType::CreateSubrange;
    // The step value gives the step: its real as scale over the base units of its type's unit.
    VnPtr<VnType> CreateSubrange(const VnValue& lower, const VnValue& upper, const VnValue& step,
                                 int mode) const override;
    // A continuous type between the two values.
    VnPtr<VnType> CreateSubrange(const VnValue& lower, const VnValue& upper) const override;
    // count elements from the point at start.
    VnPtr<VnType> CreateSubrange(int start, int count) const override;
    // Grown or shrunk by count points at the end; the position is not used.
    VnPtr<VnType> CreateEnlarged(int position, int count) const override;
    VnPtr<VnType> CreateDeleted(int position, int count) const override;
    VnPtr<VnType> ExtendAtStart(int count) const override;
    VnPtr<VnType> ExtendAtEnd(int count) const override;
    VnPtr<VnType> Append(const VnType& other) const override;
    // Subsets over this type. A type that is not countable or continuous, or whose member
    // list would be longer than MaxSubsetMembers, raises VnUserException.
    VnPtr<VnType> AsSubset() const override;
    VnPtr<VnType> CreateSubset(const QVector<int>& ordinals) const override;
    VnPtr<VnType> CreateSubset() const override;
    // A point unit's type as the unbounded type of its interval unit; any other type itself.
    VnPtr<VnType> AsOrdinalType() const override;
    VnPtr<VnType> operator|(const VnType& other) const override;
    VnPtr<VnType> UnionWith(const VnType& other) const override;
    VnPtr<VnType> operator&(const VnType& other) const override;
    VnPtr<VnType> IntersectionWith(const VnType& other) const override;
    // The unbounded type (Fixpoints, no step) of the product, quotient or power of the units.
    VnPtr<VnType> operator*(const VnType& other) const override;
    VnPtr<VnType> operator/(const VnType& other) const override;
    VnPtr<VnType> operator^(int power) const override;
    void ElementOrdinalMap(const VnType& other, QVector<int>& map) const override;

    // Positions. The forms above use mode 0 and ElementCount.
    using VnType::OrdinalLowerBound;
    using VnType::StepAt;
    // The ordinal of the last point at or below a value (within a hundred-thousandth of a
    // step), clamped to the last element; -1 below the first point.
    int OrdinalLowerBound(VnReal value) const override;
    int OrdinalLowerBound(const VnValue::RElement& element) const override;
    int OrdinalLowerBound(const VnValue& value) const override;
    // PositionOf the value shaped by ShapedPosition; the element and value forms read reals.
    VnReal RealOrdinalEx(VnReal value, int mode, int count) const override;
    VnReal RealOrdinalEx(const VnValue::RElement& element, int mode, int count) const override;
    VnReal RealOrdinalEx(const VnValue& value, int mode, int count) const override;
    void ValueAt(int ordinal, VnValue::RValue& value) const override;
    void ValueAt(int ordinal, VnValue& value) const override;
    // Interpolated, rounded, extrapolated or clamped by the mode word; a new scalar of this
    // type, the empty real where the mode gives no value.
    VnValue ValueAt(double position, int mode) const override;
    // ValueOf(index + 1) - ValueOf(index); calendar steps vary with the month lengths.
    void StepAt(int index, VnReal& step) const override;
    void StepAt(int index, VnValue::RValue& step) const override;
    void StepAt(int index, VnValue& step) const override;
    // The upper bound.
    VnValue StopValue() const override;
    // A real of a unit of the step's base whose number equals the step's scale; a null
    // handle is not.
    bool StepEquals(const VnValue& step) const override;
    // The unbounded type of the step's unit re-expressed from its written terms, kind 0.
    VnPtr<VnType> StepType() const override;
    // The named units the unit is written with.
    void VisitNamedObjects(const std::function<void(VnNamedObject*)>& visitor) const override;

    // Not supported by this type: each raises the never-called error.
    VnPtr<VnType> CreateSubrange(const VnValue& first, const VnValue& last, bool wholeValues) const override;
    VnPtr<VnType> ToCompatible(const VnType& other) const override;
    bool HasMinValue() const override;
    bool HasMaxValue() const override;

private:
    void ChooseCalendarVariant();
    // A number in the type's unit (the number format's text when it is not finite), then the
    // unit as the value writer adds it.
    void AppendNumberWithUnit(VnTokenlist& tokens, double value) const;

    PositionFunction mPosition;
    ValueFunction mValue;
    mutable std::atomic<VnType*> mUnbounded{nullptr};
    VnReal mLower;
    VnReal mUpper;
    VnConstPtr<VnUnit> mStep;
    VnInteger mCount;
    VnConstPtr<VnUnit> mUnit;
    int32_t mMode;
};
