#include "types/VnRealType.h"

#include "values/VnElement.h"
#include "values/VnScalarValue.h"

#include <cmath>
#include <cstdint>

int VnRealType::Ordinal(VnReal value) const
{
    const double p = PositionOf(value).value;
    if (!std::isfinite(p))
        return -1;
    double whole = std::trunc(p);
    double fraction = p - whole;
    if (fraction < 0) {
        whole -= 1.0;
        fraction += 1.0;
    }
    if (fraction > 0.999999) {
        whole += 1.0;
        fraction = 0.0;
    }
    // The count read as a signed number (the +infinity code as 2147483646); outside fixpoint
    // mode the last point only closes the last element.
    const double limit = static_cast<double>(mCount.code) - (mMode != Fixpoints ? 1.0 : 0.0);
    return whole >= 0 && whole < limit && fraction < 0.000001 ? static_cast<int>(whole) : -1;
}

int VnRealType::Ordinal(const VnValue& value) const
{
    return Ordinal(VnValue::ToReal(value));
}

int VnRealType::Ordinal(const VnValue::RElement& element) const
{
    return Ordinal(element.ToReal());
}

int VnRealType::OrdinalLowerBound(VnReal value) const
{
    // A hundred-thousandth of a step below a point still counts as that point; an empty
    // position counts as 0.
    const VnReal p = VnReal::Add(PositionOf(value), 0.00001);
    VnInteger i = VnInteger::FromReal(std::floor(p.value));
    const VnInteger n = mMode == Fixpoints ? mCount : VnInteger::Subtract(mCount, 1);
    const bool atOrPastEnd = i.IsSpecial() || n.IsSpecial() ? VnInteger::LessOrEqual(n, i).code == VnLogical::True
                                                            : i.code >= n.code;
    if (atOrPastEnd)
        i = VnInteger::Subtract(n, 1);
    // A special code left here (an infinite or undefined position on an unbounded type) is
    // no element.
    return VnCode32::IsNormal(i.code) && i.code >= 0 ? i.code : -1;
}

int VnRealType::OrdinalLowerBound(const VnValue::RElement& element) const
{
    return OrdinalLowerBound(element.ToReal());
}

int VnRealType::OrdinalLowerBound(const VnValue& value) const
{
    return OrdinalLowerBound(VnValue::ToReal(value));
}

VnReal VnRealType::RealOrdinalEx(VnReal value) const { return RealOrdinalEx(value, 0, ElementCount()); }
VnReal VnRealType::RealOrdinalEx(const VnValue& value) const { return RealOrdinalEx(value, 0, ElementCount()); }

VnReal VnRealType::RealOrdinalEx(const VnValue::RElement& element) const
{
    return RealOrdinalEx(element, 0, ElementCount());
}

VnReal VnRealType::RealOrdinalEx(VnReal value, int mode, int count) const
{
    return ShapedPosition(PositionOf(value), mode, count);
}

VnReal VnRealType::RealOrdinalEx(const VnValue::RElement& element, int mode, int count) const
{
    return RealOrdinalEx(element.ToReal(), mode, count);
}

VnReal VnRealType::RealOrdinalEx(const VnValue& value, int mode, int count) const
{
    return RealOrdinalEx(VnValue::ToReal(value), mode, count);
}

void VnRealType::ValueAt(int ordinal, VnValue::RValue& value) const
{
    value.Set(ValueOf(ordinal));
}

void VnRealType::ValueAt(int ordinal, VnValue& value) const
{
    VnValue::SetReal(value, ValueOf(ordinal));
}

VnValue VnRealType::ValueAt(double position, int mode) const
{
    const int inner = mode & 7;
    const int below = (mode >> 4) & 3;
    const int above = (mode >> 6) & 3;
    const int32_t n = ElementCount();
    // Truncated toward zero: positions between -1 and 0 have the whole part -0, which is 0.
    const double c = std::trunc(position);
    const double f = position - c;
    if (c >= 0 && c < n) {
        const auto k = static_cast<int32_t>(c);
        if (f == 0)
            return CreateValue(this, ValueOf(k));
        switch (inner) {
        case 1:
            if (k + 1 < n)
                return CreateValue(
                    this, VnReal::Add(VnReal::Weighted(ValueOf(k), 1 - f), VnReal::Weighted(ValueOf(k + 1), f)));
            break;  // past the last element
        case 2: return CreateValue(this, ValueOf(k));
        case 3:
            if (k + 1 < n)
                return CreateValue(this, ValueOf(k + 1));
            break;
        default: return CreateValue(this, VnReal::Empty());
        }
    }
    if (position < 0) {
        if (below == 1 && n >= 2)
            // The whole part is the weight: the value moves in whole steps below the first.
            return CreateValue(this,
                               VnReal::Add(VnReal::Weighted(ValueOf(0), 1 - c), VnReal::Weighted(ValueOf(1), c)));
        if (below == 1 || below == 2)
            return FirstValue();
        return CreateValue(this, VnReal::Empty());
    }
    if (above == 1 && n >= 2) {
        const double t = position - (n - 1);
        return CreateValue(
            this, VnReal::Subtract(VnReal::Weighted(ValueOf(n - 1), t + 1), VnReal::Weighted(ValueOf(n - 2), t)));
    }
    if (above == 1 || above == 2)
        return CreateValue(this, ValueOf(n - 1));
    return CreateValue(this, VnReal::Empty());
}

void VnRealType::StepAt(int index, VnReal& step) const
{
    // An empty value counts as 0 in the difference.
    step = VnReal::Subtract(ValueOf(NextOrdinal(index)), ValueOf(index));
}

void VnRealType::StepAt(int index, VnValue::RValue& step) const
{
    VnReal difference;
    StepAt(index, difference);
    step.Set(difference);
}

void VnRealType::StepAt(int index, VnValue& step) const
{
    VnReal difference;
    StepAt(index, difference);
    VnValue::SetReal(step, difference);
}

VnValue VnRealType::StopValue() const
{
    return CreateValue(this, mUpper);
}

bool VnRealType::StepEquals(const VnValue& step) const
{
    if (!step || !step->Type() || step->Type()->Kind() != RealKind)
        return false;
    if (!VnUnit::HasSameBase(*step->Type()->Unit(), *mStep))
        return false;
    return VnReal::Equal(step->ToReal(), mStep->Scale()).code == VnLogical::True;
}

VnPtr<VnType> VnRealType::StepType() const
{
    // A step of three months steps in months: the scale is that of the written terms.
    VnConstPtr<VnUnit> unit = VnUnit::Normalized(*mStep);
    if (unit->Kind() != VnUnit::Ordinary)
        unit = new VnUnit(unit->UnitTerms(), unit->Terms(), VnUnit::Ordinary, unit->Scale(), unit->Offset(),
                          unit->Flags());
    return Create(unit.get(), VnReal::MinusInfinity(), VnUnit::Zero(), VnInteger(VnInteger::PlusInfinity), Fixpoints);
}
