#include "types/VnRealType.h"

#include "values/VnArrayValue.h"
#include "values/VnCalendarMath.h"
#include "values/VnDimensions.h"
#include "values/VnElement.h"
#include "values/VnScalarValue.h"
#include "values/VnValueElementVector.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomText>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

namespace {

// The step's scale factor; an empty scale makes every product empty.
double StepScale(const VnRealType& type)
{
    return type.StepUnit().Scale();
}

VnReal Times(double ordinal, double scale)
{
    return VnReal::IsEmpty(scale) ? VnReal::Empty() : VnReal(ordinal * scale);
}

// d / s where an empty s counts as 0 when d is a number.
VnReal Over(VnReal d, double s)
{
    if (VnReal::IsEmpty(s) && !VnReal::IsNaN(d))
        s = 0.0;
    return d.value / s;
}

VnReal LinearValue(const VnRealType& type, int32_t ordinal)
{
    return VnReal::Add(type.Lower(), Times(ordinal, StepScale(type)));
}

VnReal LinearPosition(const VnRealType& type, VnReal value)
{
    return Over(VnReal::Subtract(value, type.Lower()), StepScale(type));
}

// Month steps over points in time (seconds).
VnReal MonthsOverSecondsValue(const VnRealType& type, int32_t ordinal)
{
    const double months = VnCalendarMath::MonthsFromTime(type.Lower());
    return VnCalendarMath::TimeFromMonths(VnReal::Add(months, Times(ordinal, StepScale(type))));
}

VnReal MonthsOverSecondsPosition(const VnRealType& type, VnReal value)
{
    const VnReal d = VnReal::Subtract(VnCalendarMath::MonthsFromTime(value), VnCalendarMath::MonthsFromTime(type.Lower()));
    return Over(d, StepScale(type));
}

// Second steps over month counts.
VnReal SecondsOverMonthsValue(const VnRealType& type, int32_t ordinal)
{
    const double seconds = VnCalendarMath::TimeFromMonths(type.Lower());
    return VnCalendarMath::MonthsFromTime(VnReal::Add(seconds, Times(ordinal, StepScale(type))));
}

VnReal SecondsOverMonthsPosition(const VnRealType& type, VnReal value)
{
    const VnReal d = VnReal::Subtract(VnCalendarMath::TimeFromMonths(value), VnCalendarMath::TimeFromMonths(type.Lower()));
    return Over(d, StepScale(type));
}

// The ordinal before a point count, taken as an unsigned ordinal: count 0 gives -1.
int32_t LastOrdinal(VnInteger count)
{
    return static_cast<int32_t>(static_cast<uint32_t>(count.code) - 1u);
}

bool IsOneUnit(const VnUnit* unit)
{
    return !unit || unit == VnUnit::One() || VnUnit::IsOne(*unit);
}

}  // namespace

VnRealType::VnRealType(const VnUnit* unit, VnReal lower, const VnUnit* step, VnInteger count, int mode)
    : mPosition(LinearPosition),
      mValue(LinearValue),
      mLower(lower),
      mUpper(VnReal::Empty()),
      mStep(step ? step : VnUnit::Zero()),
      mCount(count),
      mUnit(unit ? unit : VnUnit::One()),
      mMode(mode == 0 ? Fixpoints : mode)
{
    ChooseCalendarVariant();
    mUpper = count.IsSpecial() ? VnReal::PlusInfinity() : ValueOf(LastOrdinal(count));
}

VnRealType::VnRealType(const VnUnit* unit, VnReal lower, VnReal upper, const VnUnit* step, VnInteger count, int mode)
    : mPosition(LinearPosition),
      mValue(LinearValue),
      mLower(lower),
      mUpper(upper),
      mStep(step ? step : VnUnit::Zero()),
      mCount(count),
      mUnit(unit ? unit : VnUnit::One()),
      mMode(mode == 0 ? Fixpoints : mode)
{
    ChooseCalendarVariant();
}

VnRealType::VnRealType(const VnUnit* unit, VnReal lower, VnReal upper, const VnUnit* step, int mode)
    : VnRealType(unit, lower, step, VnInteger(VnInteger::Empty), mode)
{
    // The position of the upper limit rounded half up, plus one.
    const VnReal c = VnReal::Add(PositionOf(upper), 1.5);
    mCount = VnInteger::FromReal(std::floor(c.value));
    // An infinite or undefined position leaves the type unbounded above.
    mUpper = mCount.IsSpecial() ? VnReal::PlusInfinity() : ValueOf(LastOrdinal(mCount));
}

VnRealType::~VnRealType()
{
    ReleaseShared(mUnbounded.load(std::memory_order_acquire));
}

void VnRealType::ChooseCalendarVariant()
{
    const VnUnit& step = *mStep;
    const VnUnit& unit = *mUnit;
    if (VnUnit::IsBaseUnitOfKind(step, VnBaseUnit::MonthId, VnUnit::Ordinary)
        && VnUnit::IsBaseUnitOfKind(unit, VnBaseUnit::SecondId, VnUnit::Point)) {
        mPosition = MonthsOverSecondsPosition;
        mValue = MonthsOverSecondsValue;
    } else if (VnUnit::IsBaseUnitOfKind(step, VnBaseUnit::SecondId, VnUnit::Ordinary)
               && VnUnit::IsBaseUnitOfKind(unit, VnBaseUnit::MonthId, VnUnit::Point)) {
        mPosition = SecondsOverMonthsPosition;
        mValue = SecondsOverMonthsValue;
    }
}

bool VnRealType::IsCalendarStepped() const
{
    return mValue != LinearValue;
}

VnPtr<VnType> VnRealType::Create(const VnUnit* unit, VnReal lower, const VnUnit* step, VnInteger count, int mode)
{
    if (IsOneUnit(unit) && !VnReal::IsFinite(lower) && !step && count.IsSpecial())
        return Instance();
    return new VnRealType(unit, lower, step, count, mode);
}

VnPtr<VnType> VnRealType::Create(const VnUnit* unit, VnReal lower, VnReal upper, const VnUnit* step, VnInteger count,
                                 int mode)
{
    const bool plain = !unit || unit == VnUnit::One() || VnUnit::IsPureNumber(*unit);
    if (plain && !VnReal::IsFinite(lower) && !VnReal::IsFinite(upper) && !step && count.IsSpecial())
        return Instance();
    return new VnRealType(unit, lower, upper, step, count, mode);
}

VnRealType* VnRealType::Instance()
{
    static VnRealType* const instance = [] {
        auto* type = new VnRealType(VnUnit::One(), VnReal::MinusInfinity(), VnUnit::Zero(),
                                    VnInteger(VnInteger::PlusInfinity), Fixpoints);
        // Permanent before it is registered, so a refused registration cannot release it.
        type->MakePermanent();
        BuiltIns().Register(type);
        return type;
    }();
    return instance;
}

namespace {

VnValue SharedRealValue(VnReal datum)
{
    VnValue value = VnRealType::CreateValue(VnRealType::Instance(), datum);
    value->MakePermanent();
    return value;
}

}  // namespace

VnValue VnRealType::ErrorValue()
{
    static const VnValue value = SharedRealValue(VnReal::Error());
    return value;
}

VnValue VnRealType::ZeroValue()
{
    static const VnValue value = SharedRealValue(0.0);
    return value;
}

VnValue VnRealType::OneValue()
{
    static const VnValue value = SharedRealValue(1.0);
    return value;
}

VnValue VnRealType::CreateValue(const VnType* type, VnReal datum)
{
    return VnValue(new VnScalarValue<VnReal>(type, datum));
}

VnPtr<VnType> VnRealType::UnboundedType() const
{
    if (VnType* cached = mUnbounded.load(std::memory_order_acquire))
        return cached;
    VnPtr<VnType> made = Create(mUnit.get(), VnReal::MinusInfinity(), nullptr, VnInteger(VnInteger::PlusInfinity), Fixpoints);
    if (made.get() == this)
        return made;
    // Evaluator threads read types without locks: the first type published wins, and a
    // reader sees either null or a complete type.
    VnType* expected = nullptr;
    VnType* candidate = made.get();
    if (mUnbounded.compare_exchange_strong(expected, candidate, std::memory_order_acq_rel)) {
        made.Detach();  // the cache keeps this reference
        return candidate;
    }
    return expected;  // another thread published first; ours is released
}

VnPtr<VnType> VnRealType::BaseType() const
{
    return Instance();
}

VnPtr<VnType> VnRealType::CreateLevelType(int level) const
{
    return level == 0 ? Self() : nullptr;
}

int VnRealType::Cardinality() const
{
    if (mMode == Fixpoints || mCount.code == VnInteger::PlusInfinity)
        return mCount;
    return mCount.code > 0 ? mCount.code - 1 : mCount.code;
}

bool VnRealType::Countable() const
{
    return VnCode32::IsNormal(mCount.code);
}

bool VnRealType::Constrained() const
{
    return VnCode32::IsNormal(mCount.code) || VnReal::IsFinite(mLower) || VnReal::IsFinite(mUpper);
}

bool VnRealType::HasLowerBound() const
{
    return VnReal::IsFinite(mLower);
}

bool VnRealType::HasUpperBound() const
{
    return VnReal::IsFinite(mUpper);
}

bool VnRealType::Continuous() const
{
    const double scale = mStep->Scale();
    return (VnReal::HighWord(scale) & 0x7FF80000u) == 0 || VnReal::IsEmpty(scale);
}

bool VnRealType::HasRegularSteps() const
{
    const uint32_t high = VnReal::HighWord(mStep->Scale()) & 0xFFF80000u;
    return VnReal::IsFinite(mLower) && high >= 0x00080000u && high <= 0x7FE80000u;
}

bool VnRealType::Equidistant() const
{
    return VnUnit::HasSameBase(*mStep, *VnUnit::IntervalUnit(*mUnit));
}

bool VnRealType::HasNoBaseUnits() const
{
    return !mUnit->HasBaseUnits();
}

bool VnRealType::HasPlainUnit() const
{
    return mUnit.get() == VnUnit::One() || (VnUnit::IsPureNumber(*mUnit) && mUnit->Kind() == VnUnit::Ordinary);
}

VnConstPtr<VnUnit> VnRealType::Unit() const
{
    return mUnit;
}

VnValue VnRealType::operator[](int ordinal) const
{
    return CreateValue(this, ValueOf(ordinal));
}

VnValueElement VnRealType::CreateElement(int ordinal) const
{
    return VnValueElement(new VnElement<VnReal>(ValueOf(ordinal)));
}

VnReal VnRealType::RealAt(int index) const
{
    return ValueOf(index);
}

VnValue VnRealType::FirstValue() const
{
    return CreateValue(this, mLower);
}

VnValue VnRealType::LastValue() const
{
    if (mMode == Fixpoints)
        return CreateValue(this, mUpper);
    return CreateValue(this, ValueOf(static_cast<int32_t>(static_cast<uint32_t>(mCount.code) - 2u)));
}

VnValue VnRealType::EndBound() const
{
    return LastValue();
}

VnValue VnRealType::EndValue() const
{
    return CreateValue(this, mUpper);
}

VnValue VnRealType::MinValue() const
{
    return VnReal::IsFinite(mLower) ? FirstValue() : CreateValue(this, -DBL_MAX);
}

VnValue VnRealType::MaxValue() const
{
    return VnReal::IsFinite(mUpper) ? LastValue() : CreateValue(this, DBL_MAX);
}

void VnRealType::ValueAt(int ordinal, VnReal& value) const
{
    value = ValueOf(ordinal);
}

void VnRealType::EndValueAt(int ordinal, VnValue& value) const
{
    value = CreateValue(this, ValueOf(NextOrdinal(ordinal)));
}

void VnRealType::EndValueAt(int ordinal, VnReal& value) const
{
    value = ValueOf(NextOrdinal(ordinal));
}

void VnRealType::MidValueAt(int ordinal, VnValue& value) const
{
    VnReal middle;
    MidValueAt(ordinal, middle);
    value = CreateValue(this, middle);
}

void VnRealType::MidValueAt(int ordinal, VnReal& value) const
{
    const double sum = ValueOf(ordinal).value + ValueOf(NextOrdinal(ordinal)).value;
    value = VnReal::IsEmpty(sum) ? VnReal::Empty() : VnReal(sum * 0.5);
}

VnReal VnRealType::LowerBound(VnReal value) const
{
    const int ordinal = OrdinalLowerBound(value);
    return ordinal >= 0 ? ValueOf(ordinal) : VnReal::Empty();
}

VnValue VnRealType::LowerBound(const VnValue& value) const
{
    return CreateValue(this, LowerBound(VnValue::ToReal(value)));
}

namespace {

// Real equality of the exact search: IEEE-equal, or both infinities or NaNs with the same
// top 16 bits.
bool SearchEqual(double a, double b)
{
    if (a == b)
        return true;
    return VnReal::IsSpecial(a) && VnReal::IsSpecial(b) && (VnReal::Bits(a) >> 48) == (VnReal::Bits(b) >> 48);
}

// value < element in the ascending search: empty is below every element that is not empty;
// any other comparison with a NaN is not less.
bool LessAscending(double value, double element)
{
    if (VnReal::IsEmpty(value))
        return !VnReal::IsEmpty(element);
    return value < element;
}

// Whether the descending search moves its upper end down at this element.
bool MovesDown(double value, double element)
{
    const uint32_t classMask = 0xFFF80000u;  // sign, exponent and quiet bit
    if (element == value)
        return false;
    const bool valueSpecial = VnReal::IsSpecial(value);
    const bool elementSpecial = VnReal::IsSpecial(element);
    if (valueSpecial && elementSpecial && (VnReal::HighWord(value) & classMask) == (VnReal::HighWord(element) & classMask))
        return false;
    if (VnReal::IsEmpty(element))
        return !VnReal::IsEmpty(value);  // a non-empty value is greater than an empty element
    if (VnReal::IsError(value))
        return true;  // an error value is greater than any other element
    if (VnReal::IsNaN(value) || VnReal::IsNaN(element))
        return false;
    return element < value;
}

}  // namespace

int VnRealType::MatchExactReal(VnReal value, const VnReal* values, int count)
{
    for (int i = 0; i < count; ++i) {
        if (SearchEqual(values[i].value, value.value))
            return i;
    }
    return -1;
}

int VnRealType::MatchLowerReal(VnReal value, const VnReal* values, int count)
{
    int lo = 0;
    int hi = count - 1;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        if (LessAscending(value.value, values[mid].value))
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return hi >= 0 && hi < count ? hi : -1;
}

int VnRealType::MatchUpperReal(VnReal value, const VnReal* values, int count)
{
    int lo = 0;
    int hi = count - 1;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        if (MovesDown(value.value, values[mid].value))
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return hi >= 0 && hi < count ? hi : -1;
}

int VnRealType::MatchExact(const VnValue& value, const void* values, int count) const
{
    return MatchExactReal(VnValue::ToReal(value), static_cast<const VnReal*>(values), count);
}

int VnRealType::MatchLower(const VnValue& value, const void* values, int count) const
{
    return MatchLowerReal(VnValue::ToReal(value), static_cast<const VnReal*>(values), count);
}

int VnRealType::MatchUpper(const VnValue& value, const void* values, int count) const
{
    return MatchUpperReal(VnValue::ToReal(value), static_cast<const VnReal*>(values), count);
}

namespace {

// Equality of reals in type relations: IEEE-equal, or two quiet NaNs with the same top 16 bits.
bool SameBound(double a, double b)
{
    if (a == b)
        return true;
    const uint64_t top = VnReal::Bits(a) >> 48;
    return VnReal::IsNaN(a) && VnReal::IsNaN(b) && top == (VnReal::Bits(b) >> 48) && (top & 0x0008u) != 0;
}

// A strict order of reals consistent with SameBound: numbers first, then NaNs by their top
// 16 bits.
bool BoundLess(double a, double b)
{
    const bool aNaN = VnReal::IsNaN(a);
    const bool bNaN = VnReal::IsNaN(b);
    if (!aNaN && !bNaN)
        return a < b;
    if (aNaN != bNaN)
        return bNaN;
    return (VnReal::Bits(a) >> 48) < (VnReal::Bits(b) >> 48);
}

// The same base units with the same powers, whatever the kinds.
bool SameBasePowers(const VnUnit& u, const VnUnit& v)
{
    const VnUnit::BaseTerms& a = u.Terms();
    const VnUnit::BaseTerms& b = v.Terms();
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].Power != b[i].Power || !VnBaseUnit::IsSame(*a[i].Base, *b[i].Base))
            return false;
    }
    return true;
}

bool IsPointUnitOf(const VnUnit& unit, int32_t base)
{
    return VnUnit::IsBaseUnitOfKind(unit, base, VnUnit::Point);
}

}  // namespace

VnPtr<VnType> VnRealType::DifferenceType() const
{
    const VnConstPtr<VnUnit> span = VnUnit::IntervalUnit(*mUnit);
    const VnConstPtr<VnUnit> unit = VnUnit::HasSameBase(*mStep, *span) ? VnUnit::Normalized(*mStep) : VnUnit::Normalized(*span);
    return Create(unit.get(), VnReal::MinusInfinity(), VnUnit::Zero(), VnInteger(VnInteger::PlusInfinity), Fixpoints);
}

bool VnRealType::CompatibleWith(const VnType& other) const
{
    return other.Kind() == RealKind && VnUnit::HasSameBase(*other.Unit(), *mUnit);
}

bool VnRealType::ConformsTo(const VnType& other) const
{
    return other.Kind() == RealKind && mUnit->Kind() == VnUnit::Ordinary && SameBasePowers(*mUnit, *other.Unit());
}

bool VnRealType::IsEqual(const VnType& other, bool loose, bool) const
{
    const auto* o = dynamic_cast<const VnRealType*>(&other);
    return o && SameBound(mLower, o->mLower) && SameBound(mUpper, o->mUpper) && *mStep == *o->mStep
           && mCount.code == o->mCount.code && VnUnit::IsEqual(*mUnit, *o->mUnit, loose) && mMode == o->mMode;
}

bool VnRealType::IsLess(const VnType& other) const
{
    const auto* o = dynamic_cast<const VnRealType*>(&other);
    if (!o)
        return false;
    if (!SameBound(mLower, o->mLower))
        return BoundLess(mLower, o->mLower);
    if (!SameBound(mUpper, o->mUpper))
        return BoundLess(mUpper, o->mUpper);
    if (*mStep != *o->mStep)
        return *mStep < *o->mStep;
    if (mCount.code != o->mCount.code)
        return BoundLess(VnReal::FromInteger(mCount), VnReal::FromInteger(o->mCount));
    if (*mUnit != *o->mUnit)
        return *mUnit < *o->mUnit;
    return mMode < o->mMode;
}

bool VnRealType::SameStepAs(const VnType& other) const
{
    const auto* o = dynamic_cast<const VnRealType*>(&other);
    return o && VnUnit::HasSameBase(*mStep, *o->mStep) && SameBound(mStep->Scale(), o->mStep->Scale());
}

VnValue VnRealType::CreateValue(const VnDimensions& dimensions) const
{
    if (dimensions.Count() > 0)
        return VnValue(new VnArrayValue<VnReal>(this, dimensions));
    return CreateValue(this, VnReal::Empty());
}

VnValue VnRealType::CreateValue(const VnValue::RElement& element) const
{
    return CreateValue(this, element.ToReal());
}

VnValue VnRealType::CreateValue(const VnType& target, const VnValue& source) const
{
    if (!source || source->IsEmpty())
        return CreateValue(&target, VnReal::Empty());
    if (source->Type() == &target)
        return source;
    const VnConstPtr<VnUnit> targetUnit = target.Unit();
    switch (source->ElementKind()) {
    case MixedKind: {
        // A mixed array is its own inner value: it has no real reading.
        const VnValue inner = VnValue::Inner(source);
        return inner.get() == source.get() ? VnValue() : CreateValue(target, inner);
    }
    case IntegerKind:
        if (targetUnit->HasBaseUnits())
            return VnValue();
        return CreateValue(&target, VnReal::FromInteger(source->ToInteger()));
    case RealKind: {
        const VnConstPtr<VnUnit> sourceUnit = source->Type() ? source->Type()->Unit() : VnConstPtr<VnUnit>(VnUnit::One());
        // Values are held in base form: units of one base need no scaling.
        if (VnUnit::HasSameBase(*targetUnit, *sourceUnit))
            return CreateValue(&target, source->ToReal());
        if (IsPointUnitOf(*targetUnit, VnBaseUnit::SecondId)) {
            if (IsPointUnitOf(*sourceUnit, VnBaseUnit::MonthId))
                return CreateValue(&target, VnCalendarMath::TimeFromMonths(source->ToReal()));
            return VnValue();
        }
        if (IsPointUnitOf(*targetUnit, VnBaseUnit::MonthId)) {
            if (IsPointUnitOf(*sourceUnit, VnBaseUnit::SecondId))
                return CreateValue(&target, VnCalendarMath::MonthsFromTime(source->ToReal()));
            return VnValue();
        }
        // Amounts that differ only in their currency convert at the model's exchange rates.
        VnReal amount;
        if (source->ConvertToUnit(*targetUnit, amount))
            return CreateValue(&target, amount);
        return VnValue();
    }
    default: return VnValue();
    }
}

VnValue VnRealType::CreateValue() const { return CreateValue(this, VnReal::Empty()); }
VnValue VnRealType::CreatePlusInfinityValue() const { return CreateValue(this, VnReal::PlusInfinity()); }
VnValue VnRealType::CreateMinusInfinityValue() const { return CreateValue(this, VnReal::MinusInfinity()); }
VnValue VnRealType::CreateErrorValue() const { return CreateValue(this, VnReal::Error()); }
VnValue VnRealType::CreateEmptyValue() const { return CreateValue(this, VnReal::Empty()); }
VnValue VnRealType::CreateValueFromReal(VnReal value) const { return CreateValue(this, value); }

VnValueElementVector VnRealType::CreateValueElements(int count) const
{
    return VnValueElementVector(new VnValueElementVector::Elements<VnReal>(count > 0 ? count : 0, this));
}

VnValueElement VnRealType::CreateValueElement(const VnValue& array, int index) const
{
    const VnValue element = index >= 0 ? VnValue::ElementAt(array, static_cast<uint32_t>(index)) : VnValue();
    return VnValueElement(new VnElement<VnReal>(VnValue::ToReal(element)));
}

VnValueElement VnRealType::CreateValueElement(const VnValue& value) const
{
    return VnValueElement(new VnElement<VnReal>(VnValue::ToReal(value)));
}

VnValueElement VnRealType::CreateEmptyElement() const
{
    return VnValueElement(new VnElement<VnReal>(VnReal::Empty()));
}

VnReal VnRealType::WholeOrdinal(double position, int32_t count)
{
    return ShapedPosition(position, 0, count);
}

namespace {

// The value of the last element: the upper bound in fixpoint mode, else the value at the last
// element ordinal. A continuous type has no element ordinals: its upper bound serves in every
// mode.
VnReal LastElementValue(const VnRealType& type)
{
    if (type.TypeMode() == VnType::Fixpoints || type.Continuous())
        return type.Upper();
    return type.ValueOf(type.Cardinality() - 1);
}

// The positive quiet NaNs (the empty real and its kin).
bool IsPositiveQuietNaN(double x)
{
    return static_cast<int32_t>(VnReal::HighWord(x)) >= static_cast<int32_t>(0x7FF80000u);
}

// The array membership test, its tolerances worked out once for a whole array.
class ArrayTest
{
public:
    explicit ArrayTest(const VnRealType& type)
        : mType(type),
          mCountable(type.Countable())
    {
        if (mCountable)
            return;
        const bool lowerFinite = type.HasLowerBound();
        const bool upperFinite = type.HasUpperBound();
        const double lower = type.Lower();
        const double upper = upperFinite ? LastElementValue(type).value : 0.0;
        mEverything = !lowerFinite && !upperFinite;
        if (lowerFinite && upperFinite) {
            const double t = std::fabs(upper - lower) * 1e-12;
            mLow = lower - t;
            mHigh = upper + t;
        } else if (lowerFinite) {
            mLow = lower - std::max(1e-6, std::fabs(lower) * 1e-12);
        } else if (upperFinite) {
            mHigh = upper + std::max(1e-6, std::fabs(upper) * 1e-12);
        }
    }

    bool Passes(double x) const
    {
        if (mCountable)
            return VnReal::IsEmpty(x) || mType.Ordinal(VnReal(x)) >= 0;
        if (mEverything)
            return true;
        if (VnReal::IsNaN(x))
            return IsPositiveQuietNaN(x);
        return mLow <= x && x <= mHigh;
    }

private:
    const VnRealType& mType;
    bool mCountable;
    bool mEverything = false;
    double mLow = -HUGE_VAL;
    double mHigh = HUGE_VAL;
};

}  // namespace

bool VnRealType::Contains(VnReal value) const
{
    if (VnReal::IsNaN(value))
        return VnReal::IsEmpty(value);
    if (Countable())
        return Ordinal(value) >= 0;
    if (HasLowerBound() && value.value < mLower.value - 1e-12)
        return false;
    if (HasUpperBound() && value.value > LastElementValue(*this).value + 1e-12)
        return false;
    return true;
}

bool VnRealType::Contains(const VnValue& value) const
{
    return Contains(VnValue::ToReal(value));
}

bool VnRealType::Contains(const VnValue::RElement& element) const
{
    return Contains(element.ToReal());
}

bool VnRealType::Contains(const void* values, int count) const
{
    const auto* reals = static_cast<const VnReal*>(values);
    const ArrayTest test(*this);
    for (int i = 0; i < count; ++i) {
        if (!test.Passes(reals[i].value))
            return false;
    }
    return true;
}

QVector<int> VnRealType::NotContained(const void* values, int count) const
{
    const auto* reals = static_cast<const VnReal*>(values);
    const ArrayTest test(*this);
    QVector<int> outside;
    for (int i = 0; i < count; ++i) {
        if (!test.Passes(reals[i].value))
            outside.append(i);
    }
    return outside;
}

namespace {

// The same number of elements: equal counts in equal kinds of mode, else the interval type
// has one point more.
bool SameElementNumber(const VnRealType& a, const VnRealType& b)
{
    const bool fixpoints = a.TypeMode() == VnType::Fixpoints;
    if (fixpoints == (b.TypeMode() == VnType::Fixpoints))
        return a.Count().code == b.Count().code;
    return fixpoints ? VnInteger::Subtract(b.Count(), 1).code == a.Count().code
                     : VnInteger::Subtract(a.Count(), 1).code == b.Count().code;
}

// a < b, or a empty while b is not: a bound that fails the inclusion.
bool BelowOrEmpty(double a, double b)
{
    return a < b || (VnReal::IsEmpty(a) && !VnReal::IsEmpty(b));
}

// Whether the step scale is a nonzero number (bits 51 to 62 not all clear).
bool HasNonzeroScale(double scale)
{
    return (VnReal::Bits(scale) & 0x7FF8000000000000ull) != 0;
}

}  // namespace

bool VnRealType::SamePointsAs(const VnType& other) const
{
    const auto* o = dynamic_cast<const VnRealType*>(&other);
    return o && SameBound(mLower, o->mLower) && VnUnit::HasSameBase(*mUnit, *o->mUnit)
           && VnUnit::HasSameBase(*mStep, *o->mStep) && SameBound(mStep->Scale(), o->mStep->Scale())
           && SameElementNumber(*this, *o);
}

bool VnRealType::FitsIn(const VnType& other) const
{
    const auto* o = dynamic_cast<const VnRealType*>(&other);
    if (!o || BelowOrEmpty(mLower, o->mLower))
        return false;
    if (BelowOrEmpty(o->ValueOf(LastOrdinal(o->mCount)), ValueOf(LastOrdinal(mCount))))
        return false;
    if (!VnUnit::HasSameBase(*mUnit, *o->mUnit) || !VnUnit::HasSameBase(*mStep, *o->mStep)
        || !SameBound(mStep->Scale(), o->mStep->Scale()))
        return false;
    return !o->RealOrdinalEx(mLower).IsEmpty();
}

bool VnRealType::FitsCoarserIn(const VnType& other) const
{
    const auto* o = dynamic_cast<const VnRealType*>(&other);
    if (!o || BelowOrEmpty(mLower, o->mLower))
        return false;
    if (BelowOrEmpty(LastElementValue(*o), LastElementValue(*this)))
        return false;
    if (!VnUnit::HasSameBase(*mUnit, *o->mUnit) || !VnUnit::HasSameBase(*mStep, *o->mStep))
        return false;
    const double otherScale = o->mStep->Scale();
    if (!HasNonzeroScale(otherScale))
        return true;  // a continuous other type takes any step
    const double scale = mStep->Scale();
    const double ratio = std::round(scale / otherScale);
    if (VnReal::IsEmpty(ratio) || ratio * otherScale != scale)
        return false;
    return !o->RealOrdinalEx(mLower).IsEmpty();
}

VnValueElement VnRealType::CreateElement(const QDomElement& element) const
{
    const QString text = element.firstChild().nodeValue().trimmed();
    VnReal value;
    if (text.isEmpty()) {
        value = VnReal::Empty();
    } else if (text == QLatin1String("+?")) {
        value = VnReal::PlusInfinity();
    } else if (text == QLatin1String("-?")) {
        value = VnReal::MinusInfinity();
    } else if (text == QLatin1String("?")) {
        value = VnReal::Error();
    } else {
        bool ok = false;
        const double number = text.toDouble(&ok);
        if (!ok) {
            value = VnReal::Error();
        } else {
            // Stored in the type's unit; held in base form.
            const double base = number * mUnit->Scale() + mUnit->Offset();
            value = VnReal::IsNaN(base) && VnReal::IsEmpty(number) ? number : base;
        }
    }
    return VnValueElement(new VnElement<VnReal>(value));
}

QDomElement VnRealType::AsDomElement(QDomDocument& document, const VnValue::RElement& element) const
{
    const double held = element.ToReal().value;
    double x = (held - mUnit->Offset()) / mUnit->Scale();
    if (VnReal::IsNaN(x) && VnReal::IsEmpty(held))
        x = held;
    QString text;  // empty for the empty real
    if (VnReal::IsEmpty(x))
        text = QString();
    else if (VnReal::Bits(x) == VnReal::PlusInfinityBits)
        text = QStringLiteral("+?");
    else if (VnReal::Bits(x) == VnReal::MinusInfinityBits)
        text = QStringLiteral("-?");
    else if (VnReal::IsNaN(x))
        text = QStringLiteral("?");
    else
        text = QString::number(x, 'g', 12);
    QDomElement result = document.createElement(QStringLiteral("element"));
    result.appendChild(document.createTextNode(text));
    return result;
}

// ---- Operations this type does not support

VnPtr<VnType> VnRealType::CreateSubrange(const VnValue&, const VnValue&, bool) const
{
    RaiseNeverCalled(__LINE__, "CreateSubrange", "VnValue, VnValue, bool");
}

VnPtr<VnType> VnRealType::ToCompatible(const VnType&) const
{
    RaiseNeverCalled(__LINE__, "ToCompatible", "VnType");
}

bool VnRealType::HasMinValue() const
{
    RaiseNeverCalled(__LINE__, "HasMinValue");
}

bool VnRealType::HasMaxValue() const
{
    RaiseNeverCalled(__LINE__, "HasMaxValue");
}
