#include "types/VnRealType.h"

#include "types/VnNumericSubsets.h"
#include "types/VnSubsetType.h"
#include "values/VnCalendarMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// a ≥ b, equal NaNs counting as equal.
bool AtLeast(double a, double b)
{
    return a >= b || VnReal::IsSame(a, b);
}

// A step scale that is neither zero (bits 51 to 62 all clear) nor a positive NaN.
bool HasUsableScale(double scale)
{
    const bool zero = (VnReal::Bits(scale) & 0x7FF8000000000000ull) == 0;
    const bool positiveNaN = VnReal::IsNaN(scale) && !std::signbit(scale);
    return !zero && !positiveNaN;
}

// The value of the last point: value(count − 1); the upper bound of a type whose points are
// not counted (a continuous type's points would all lie on its lower bound).
VnReal LastRealPoint(const VnRealType& type)
{
    if (type.Count().IsSpecial())
        return type.Upper();
    return type.ValueOf(VnInteger::Subtract(type.Count(), 1).code);
}

// The other type's lower bound lies on this type's grid of points (within a millionth of a
// step). Types without a finite lower bound or a step have no grid to compare.
bool OnOneRealGrid(const VnRealType& a, const VnRealType& b)
{
    if (a.Continuous() || !VnReal::IsFinite(a.Lower()) || !VnReal::IsFinite(b.Lower()))
        return true;
    const double position = a.PositionOf(b.Lower());
    return std::fabs(position - std::round(position)) < 1e-6;
}

}  // namespace

VnPtr<VnType> VnRealType::AsIntervals() const
{
    return mMode == Intervals ? Self() : new VnRealType(mUnit.get(), mLower, mUpper, mStep.get(), mCount, Intervals);
}

VnPtr<VnType> VnRealType::AsFixpoints() const
{
    return mMode == Fixpoints ? Self() : new VnRealType(mUnit.get(), mLower, mUpper, mStep.get(), mCount, Fixpoints);
}

VnPtr<VnType> VnRealType::AsStages() const
{
    return mMode == Stages ? Self() : new VnRealType(mUnit.get(), mLower, mUpper, mStep.get(), mCount, Stages);
}

VnPtr<VnType> VnRealType::AsLockedStages() const
{
    return mMode == LockedStages ? Self()
                                 : new VnRealType(mUnit.get(), mLower, mUpper, mStep.get(), mCount, LockedStages);
}

VnPtr<VnType> VnRealType::AsIntervalsFromPoints() const
{
    if (mMode == Intervals)
        return Self();
    return new VnRealType(mUnit.get(), mLower, mUpper, mStep.get(), VnInteger::Add(mCount, 1), Intervals);
}

VnPtr<VnType> VnRealType::AsMidpoints() const
{
    const double scale = mStep->Scale();
    const VnReal h = VnReal::IsEmpty(scale) ? VnReal::Empty() : VnReal(scale * 0.5);
    VnReal lower;
    if (VnUnit::IsBaseUnitOfKind(*mStep, VnBaseUnit::MonthId, VnUnit::Ordinary)
        && VnUnit::IsBaseUnitOfKind(*mUnit, VnBaseUnit::SecondId, VnUnit::Point)) {
        lower = VnCalendarMath::TimeFromMonths(VnReal::Add(VnCalendarMath::MonthsFromTime(mLower), h));
    } else if (VnUnit::IsBaseUnitOfKind(*mStep, VnBaseUnit::SecondId, VnUnit::Ordinary)
               && VnUnit::IsBaseUnitOfKind(*mUnit, VnBaseUnit::MonthId, VnUnit::Point)) {
        lower = VnCalendarMath::MonthsFromTime(VnReal::Add(VnCalendarMath::TimeFromMonths(mLower), h));
    } else {
        lower = VnReal::Add(mLower, h);
    }
    return Create(mUnit.get(), lower, mStep.get(), mCount, mMode);
}

VnPtr<VnType> VnRealType::CreateSubrange(const VnValue& lower, const VnValue& upper, const VnValue& step,
                                         int mode) const
{
    const VnType* stepType = step ? step->Type() : nullptr;
    const VnConstPtr<VnUnit> stepUnitOfValue = stepType ? stepType->Unit() : VnConstPtr<VnUnit>(VnUnit::One());
    const VnConstPtr<VnUnit> stepUnit = VnUnit::WithScale(*stepUnitOfValue, VnValue::ToReal(step));
    return new VnRealType(mUnit.get(), VnValue::ToReal(lower), VnValue::ToReal(upper), stepUnit.get(), mode);
}

VnPtr<VnType> VnRealType::CreateSubrange(const VnValue& lower, const VnValue& upper) const
{
    return new VnRealType(mUnit.get(), VnValue::ToReal(lower), VnValue::ToReal(upper), VnUnit::Zero(),
                          VnInteger(VnInteger::PlusInfinity), Fixpoints);
}

VnPtr<VnType> VnRealType::CreateSubrange(int start, int count) const
{
    const VnInteger points = mMode == Fixpoints ? VnInteger(count) : VnInteger::Add(count, 1);
    return new VnRealType(mUnit.get(), ValueOf(start), mStep.get(), points, mMode);
}

VnPtr<VnType> VnRealType::CreateEnlarged(int, int count) const
{
    return new VnRealType(mUnit.get(), mLower, mStep.get(), VnInteger::Add(mCount, count), mMode);
}

VnPtr<VnType> VnRealType::CreateDeleted(int, int count) const
{
    return new VnRealType(mUnit.get(), mLower, mStep.get(), VnInteger::Subtract(mCount, count), mMode);
}

VnPtr<VnType> VnRealType::ExtendAtStart(int count) const
{
    if (count == 0)
        return Self();
    const VnInteger points = VnInteger::Add(mCount, count);
    if (!VnReal::IsFinite(mLower) || !HasUsableScale(mStep->Scale()) || points.IsSpecial())
        return nullptr;
    return new VnRealType(mUnit.get(), ValueOf(-count), mStep.get(), points, mMode);
}

VnPtr<VnType> VnRealType::ExtendAtEnd(int count) const
{
    if (count == 0)
        return Self();
    const VnInteger points = VnInteger::Add(mCount, count);
    if (!VnReal::IsFinite(mLower) || !HasUsableScale(mStep->Scale()) || points.IsSpecial())
        return nullptr;
    return new VnRealType(mUnit.get(), mLower, mStep.get(), points, mMode);
}

VnPtr<VnType> VnRealType::Append(const VnType& other) const
{
    if (other.Kind() != RealKind || !Countable() || !other.Countable())
        return nullptr;
    const int b = Cardinality();
    int c = other.Cardinality();
    if (c == 0)
        return Self();
    if (b == 0)
        return VnPtr<VnType>(const_cast<VnType*>(&other));
    const double d = mMode == Fixpoints ? mUpper.value : ValueOf(b - 1).value;
    QVector<VnReal> members;
    if (other.IsSubset()) {
        const QVector<VnReal>& tail = other.CastToRealSubset()->Members();
        if (tail.isEmpty() || AtLeast(d, tail.first().value))
            return nullptr;
        // The subset's closing boundary closes the appended elements.
        if (mMode != Fixpoints && other.IsInterval())
            ++c;
        c = std::min(c, static_cast<int>(tail.size()));
        Vn::Kernel::CheckSubsetMembers(true, int64_t{b} + c);
        members.reserve(b + c);
        for (int i = 0; i < b; ++i)
            members.append(ValueOf(i));
        members.append(tail.mid(0, c));
    } else {
        const auto* range = dynamic_cast<const VnRealType*>(&other);
        if (!range || AtLeast(d, range->mLower.value))
            return nullptr;
        if (mMode != Fixpoints)
            ++c;
        if (VnReal::IsSame(ValueOf(b).value, range->mLower.value) && *mStep == *range->mStep)
            return new VnRealType(mUnit.get(), mLower, mStep.get(), VnInteger::Add(b, c), mMode);
        Vn::Kernel::CheckSubsetMembers(true, int64_t{b} + c);
        members.reserve(b + c);
        for (int i = 0; i < b; ++i)
            members.append(ValueOf(i));
        for (int i = 0; i < c; ++i)
            members.append(range->ValueOf(i));
    }
    // The appended values lie outside this type: the subset is one of the unbounded type of
    // the unit.
    return new VnSubsetType<VnReal>(std::move(members), UnboundedType().get(), mMode);
}

VnPtr<VnType> VnRealType::AsSubset() const
{
    Vn::Kernel::CheckSubsetMembers(Countable() && !Continuous(), mCount.code);
    QVector<VnReal> members;
    members.reserve(mCount.code > 0 ? mCount.code : 0);
    for (int i = 0; i < mCount.code; ++i)
        members.append(ValueOf(i));
    return new VnSubsetType<VnReal>(std::move(members), this, mMode);
}

VnPtr<VnType> VnRealType::CreateSubset(const QVector<int>& ordinals) const
{
    Vn::Kernel::CheckSubsetMembers(Countable() && !Continuous(), ordinals.size());
    QVector<VnReal> members;
    members.reserve(ordinals.size());
    for (const int ordinal : ordinals)
        members.append(ValueOf(ordinal));
    return new VnSubsetType<VnReal>(std::move(members), this, mMode);
}

VnPtr<VnType> VnRealType::CreateSubset() const
{
    return new VnSubsetType<VnReal>(this, nullptr);
}

VnPtr<VnType> VnRealType::AsOrdinalType() const
{
    if (!mUnit->IsPointUnit())
        return Self();
    const VnConstPtr<VnUnit> span = VnUnit::IntervalUnit(*mUnit);
    return Create(span.get(), VnReal::MinusInfinity(), VnUnit::Zero(), VnInteger(VnInteger::PlusInfinity), Fixpoints);
}

VnPtr<VnType> VnRealType::operator|(const VnType& other) const
{
    return Vn::Kernel::RangeUnion(*this, other);
}

VnPtr<VnType> VnRealType::UnionWith(const VnType& other) const
{
    const auto* o = dynamic_cast<const VnRealType*>(&other);
    if (!o || *mStep != *o->mStep)
        return Vn::Kernel::SubsetUnion(*this, other);
    const VnReal lo = VnReal::Min(mLower, o->mLower);
    if (Continuous()) {
        // Without points the two ranges join when neither ends before the other begins.
        const VnReal thisLast = LastRealPoint(*this);
        const VnReal otherLast = LastRealPoint(*o);
        if (!VnReal::LessOrEqual(o->mLower, thisLast).IsTrue() || !VnReal::LessOrEqual(mLower, otherLast).IsTrue())
            return Vn::Kernel::SubsetUnion(*this, other);
        return new VnRealType(mUnit.get(), lo, VnReal::Max(thisLast, otherLast), mStep.get(),
                              VnInteger(VnInteger::PlusInfinity), mMode);
    }
    const bool fixpoints = mMode == Fixpoints;
    const bool otherFixpoints = o->mMode == Fixpoints;
    // The other's last point in the point sense of this type's mode.
    const int32_t shift = fixpoints == otherFixpoints ? 1 : fixpoints ? 2 : 0;
    const VnReal h = o->ValueOf(VnInteger::Subtract(o->mCount, shift).code);
    const VnReal hi = VnReal::Max(mUpper, h);
    const VnPtr<VnType> hull(new VnRealType(mUnit.get(), lo, hi, mStep.get(), mMode));
    const int64_t held = int64_t{Cardinality()} + o->Cardinality();
    if (held >= hull->Cardinality() && hull->Contains(mLower) && hull->Contains(o->mLower))
        return hull;
    return Vn::Kernel::SubsetUnion(*this, other);
}

VnPtr<VnType> VnRealType::operator&(const VnType& other) const
{
    return Vn::Kernel::RangeIntersection(*this, other);
}

VnPtr<VnType> VnRealType::IntersectionWith(const VnType& other) const
{
    const auto* o = dynamic_cast<const VnRealType*>(&other);
    if (!o || *mStep != *o->mStep || !OnOneRealGrid(*this, *o))
        return Vn::Kernel::SubsetIntersection(*this, other);
    const VnReal lo = VnReal::Max(mLower, o->mLower);
    const VnReal hi = VnReal::Min(LastRealPoint(*this), LastRealPoint(*o));
    if (VnReal::Less(hi, lo).IsTrue())
        return new VnRealType(mUnit.get(), lo, mStep.get(), 0, mMode);
    if (Continuous()) {
        // The limits form would count points on a zero step and lose the upper bound.
        return new VnRealType(mUnit.get(), lo, hi, mStep.get(), VnInteger(VnInteger::PlusInfinity), mMode);
    }
    return new VnRealType(mUnit.get(), lo, hi, mStep.get(), mMode);
}

VnPtr<VnType> VnRealType::operator*(const VnType& other) const
{
    const VnConstPtr<VnUnit> unit = *mUnit * *other.Unit();
    return Create(unit.get(), VnReal::MinusInfinity(), nullptr, VnInteger(VnInteger::PlusInfinity), Fixpoints);
}

VnPtr<VnType> VnRealType::operator/(const VnType& other) const
{
    const VnConstPtr<VnUnit> unit = *mUnit / *other.Unit();
    return Create(unit.get(), VnReal::MinusInfinity(), nullptr, VnInteger(VnInteger::PlusInfinity), Fixpoints);
}

VnPtr<VnType> VnRealType::operator^(int power) const
{
    const VnConstPtr<VnUnit> unit = VnUnit::Power(*mUnit, power);
    return Create(unit.get(), VnReal::MinusInfinity(), nullptr, VnInteger(VnInteger::PlusInfinity), Fixpoints);
}

void VnRealType::ElementOrdinalMap(const VnType& other, QVector<int>& map) const
{
    Vn::Kernel::RangeOrdinalMap(*this, other, map);
}
