#include "types/VnIntegerType.h"

#include "types/VnNumericSubsets.h"
#include "types/VnSubsetType.h"

#include <algorithm>
#include <cstdint>

namespace {

// The points of two ranges of one step lie on one grid: their lower bounds are a whole number
// of steps apart. Without ordinary bounds and a nonzero step there is no grid to compare.
bool OnOneIntegerGrid(const VnIntegerType& a, const VnIntegerType& b)
{
    const VnInteger step = a.Step();
    if (a.Lower().IsSpecial() || b.Lower().IsSpecial() || step.IsSpecial() || step.code == 0)
        return true;
    return (int64_t{b.Lower().code} - a.Lower().code) % step.code == 0;
}

// lower + step × (count − 1); the upper bound of a type whose points are not counted.
VnInteger LastIntegerPoint(const VnIntegerType& type)
{
    if (type.Count().IsSpecial())
        return type.Upper();
    return type.ValueOf(VnInteger::Subtract(type.Count(), 1).code);
}

// The members value(0) .. value(count - 1) of a type, by repeated saturating addition of the
// step.
void AppendPoints(QVector<VnInteger>& members, const VnIntegerType& type, int count)
{
    VnInteger value = type.Lower();
    for (int i = 0; i < count; ++i) {
        members.append(value);
        value = VnInteger::Add(value, type.Step());
    }
}

}  // namespace

VnIntegerType::VnIntegerType(VnInteger lower, VnInteger upper, VnInteger step, VnInteger count, int mode)
    : mLower(lower),
      mUpper(upper),
      mStep(step),
      mCount(count),
      mMode(mode == 0 ? Fixpoints : mode)
{
}

bool VnIntegerType::HasLowerBound() const
{
    return VnCode32::IsNormal(mLower.code);
}

bool VnIntegerType::HasUpperBound() const
{
    return VnCode32::IsNormal(mUpper.code);
}

VnPtr<VnType> VnIntegerType::WithMode(int mode) const
{
    if (mMode == mode)
        return Self();
    return new VnIntegerType(mLower, mUpper, mStep, mCount, mode);
}

VnPtr<VnType> VnIntegerType::AsIntervals() const { return WithMode(Intervals); }
VnPtr<VnType> VnIntegerType::AsFixpoints() const { return WithMode(Fixpoints); }
VnPtr<VnType> VnIntegerType::AsStages() const { return WithMode(Stages); }
VnPtr<VnType> VnIntegerType::AsLockedStages() const { return WithMode(LockedStages); }

VnPtr<VnType> VnIntegerType::AsIntervalsFromPoints() const
{
    if (mMode == Intervals)
        return Self();
    // Each point starts an interval; one more point closes the last.
    return new VnIntegerType(mLower, VnInteger::Add(mUpper, mStep), mStep, VnInteger::Add(mCount, 1), Intervals);
}

VnPtr<VnType> VnIntegerType::AsMidpoints() const
{
    // The whole grid moves by half a step; the step stays.
    const VnInteger h = VnInteger::Divide(mStep, 2);
    const VnInteger upper = mUpper.IsEmpty() ? mUpper : VnInteger::Add(mUpper, h);
    return new VnIntegerType(VnInteger::Add(mLower, h), upper, mStep, mCount, Intervals);
}

VnPtr<VnType> VnIntegerType::CreateSubrange(const VnValue& lower, const VnValue& upper, const VnValue& step,
                                            int mode) const
{
    return new VnIntegerType(VnValue::ToInteger(lower), VnValue::ToInteger(upper), VnValue::ToInteger(step), mode);
}

VnPtr<VnType> VnIntegerType::CreateSubrange(const VnValue& lower, const VnValue& upper) const
{
    return new VnIntegerType(VnValue::ToInteger(lower), VnValue::ToInteger(upper), 1, Fixpoints);
}

VnPtr<VnType> VnIntegerType::CreateSubrange(int start, int count) const
{
    return new VnIntegerType(ValueOf(start), mStep, count);
}

VnPtr<VnType> VnIntegerType::CreateEnlarged(int, int count) const
{
    return new VnIntegerType(mLower, VnInteger::Add(mUpper, VnInteger::Multiply(mStep, count)), mStep,
                             VnInteger::Add(mCount, count), mMode);
}

VnPtr<VnType> VnIntegerType::CreateDeleted(int, int count) const
{
    return new VnIntegerType(mLower, VnInteger::Subtract(mUpper, VnInteger::Multiply(mStep, count)), mStep,
                             VnInteger::Subtract(mCount, count), mMode);
}

VnPtr<VnType> VnIntegerType::ExtendAtStart(int count) const
{
    if (count == 0)
        return Self();
    const VnInteger lower = VnInteger::Subtract(mLower, VnInteger::Multiply(mStep, count));
    const VnInteger points = VnInteger::Add(mCount, count);
    // A count that saturates would make the range unbounded above.
    if (lower.IsSpecial() || points.IsSpecial())
        return nullptr;
    return new VnIntegerType(lower, mStep, points);
}

VnPtr<VnType> VnIntegerType::ExtendAtEnd(int count) const
{
    if (count == 0)
        return Self();
    const VnInteger points = VnInteger::Add(mCount, count);
    if (mLower.IsSpecial() || mStep.IsSpecial() || mCount.IsSpecial() || points.IsSpecial())
        return nullptr;
    return new VnIntegerType(mLower, mStep, points);
}

VnPtr<VnType> VnIntegerType::Append(const VnType& other) const
{
    if (other.Kind() != IntegerKind)
        return nullptr;
    if (other.Cardinality() == 0)
        return Self();
    if (mCount.code == 0 || mCount.IsEmpty())
        return VnPtr<VnType>(const_cast<VnType*>(&other));
    if (!Countable() || !other.Countable())
        return nullptr;
    const int n = Cardinality();
    const VnInteger last = ValueOf(n - 1);
    QVector<VnInteger> members;
    if (other.IsSubset()) {
        const QVector<VnInteger>& tail = other.CastToIntegerSubset()->Members();
        if (tail.isEmpty() || !VnInteger::Less(last, tail.first()).IsTrue())
            return nullptr;
        Vn::Kernel::CheckSubsetMembers(true, int64_t{n} + tail.size());
        members.reserve(n + tail.size());
        AppendPoints(members, *this, n);
        members += tail;
    } else {
        const VnIntegerType* range = other.CastToInteger();
        const int e = range->PointCount();
        const VnInteger first = range->Lower();
        if (ValueOf(n).code == first.code && mStep.code == range->mStep.code)
            return new VnIntegerType(mLower, mStep, VnInteger::Add(n, e));
        if (!VnInteger::Less(last, first).IsTrue())
            return nullptr;
        Vn::Kernel::CheckSubsetMembers(true, int64_t{n} + e);
        members.reserve(n + e);
        AppendPoints(members, *this, n);
        AppendPoints(members, *range, e);
    }
    return new VnSubsetType<VnInteger>(std::move(members), Instance(), Fixpoints);
}

VnPtr<VnType> VnIntegerType::AsSubset() const
{
    Vn::Kernel::CheckSubsetMembers(Countable(), mCount.code);
    QVector<VnInteger> members;
    members.reserve(mCount.code > 0 ? mCount.code : 0);
    AppendPoints(members, *this, mCount.code);
    return new VnSubsetType<VnInteger>(std::move(members), this, mMode);
}

VnPtr<VnType> VnIntegerType::CreateSubset(const QVector<int>& ordinals) const
{
    Vn::Kernel::CheckSubsetMembers(Countable(), ordinals.size());
    QVector<VnInteger> members;
    members.reserve(ordinals.size());
    for (const int ordinal : ordinals)
        members.append(ValueOf(ordinal));
    return new VnSubsetType<VnInteger>(std::move(members), this, mMode);
}

VnPtr<VnType> VnIntegerType::CreateSubset() const
{
    return new VnSubsetType<VnInteger>(this, nullptr);
}

VnPtr<VnType> VnIntegerType::operator|(const VnType& other) const
{
    return Vn::Kernel::RangeUnion(*this, other);
}

VnPtr<VnType> VnIntegerType::UnionWith(const VnType& other) const
{
    const auto* o = dynamic_cast<const VnIntegerType*>(&other);
    if (!o || mStep.code != o->mStep.code || !OnOneIntegerGrid(*this, *o))
        return Vn::Kernel::SubsetUnion(*this, other);
    const VnInteger lo = VnInteger::Min(mLower, o->mLower);
    const VnInteger hi = VnInteger::Max(mUpper, o->mUpper);
    const int fx = mMode == Fixpoints ? 1 : 0;
    const VnInteger c = o->mMode == Fixpoints ? o->mCount : VnInteger::Subtract(o->mCount, 1);
    // Together the two ranges hold at least as many points as their hull: no point is missing.
    const VnInteger held = VnInteger::Subtract(VnInteger::Add(mCount, c), 1 - fx);
    const VnInteger hull = VnInteger::Add(VnInteger::Divide(VnInteger::Subtract(hi, lo), mStep), fx);
    if (VnInteger::GreaterOrEqual(held, hull).IsTrue())
        return new VnIntegerType(lo, hi, mStep, mMode);
    return Vn::Kernel::SubsetUnion(*this, other);
}

VnPtr<VnType> VnIntegerType::operator&(const VnType& other) const
{
    return Vn::Kernel::RangeIntersection(*this, other);
}

VnPtr<VnType> VnIntegerType::IntersectionWith(const VnType& other) const
{
    const auto* o = dynamic_cast<const VnIntegerType*>(&other);
    if (!o || mStep.code != o->mStep.code || !OnOneIntegerGrid(*this, *o))
        return Vn::Kernel::SubsetIntersection(*this, other);
    const VnInteger lo = VnInteger::Max(mLower, o->mLower);
    const VnInteger hi = VnInteger::Min(LastIntegerPoint(*this), LastIntegerPoint(*o));
    const bool empty = lo.IsSpecial() || hi.IsSpecial() ? VnInteger::Less(hi, lo).IsTrue() : hi.code < lo.code;
    if (empty)
        return new VnIntegerType(lo, VnInteger::Subtract(lo, mStep), mStep, 0, mMode);
    return new VnIntegerType(lo, hi, mStep, mMode);
}

VnPtr<VnType> VnIntegerType::operator*(const VnType&) const { return Self(); }
VnPtr<VnType> VnIntegerType::operator/(const VnType&) const { return Self(); }
VnPtr<VnType> VnIntegerType::operator^(int) const { return Self(); }

void VnIntegerType::ElementOrdinalMap(const VnType& other, QVector<int>& map) const
{
    Vn::Kernel::RangeOrdinalMap(*this, other, map);
}
