#include "types/VnIntegerType.h"

#include "values/VnElement.h"
#include "values/VnScalarValue.h"

#include <cstdint>

namespace {

// value - lower: exact in 64 bits for ordinary codes (a member of a wide range must not be lost
// to saturation), else by the saturating subtraction; false when that gives a special code.
bool Offset(VnInteger value, VnInteger lower, int64_t& offset)
{
    if (VnCode32::IsNormal(value.code) && VnCode32::IsNormal(lower.code)) {
        offset = int64_t{value.code} - lower.code;
        return true;
    }
    const VnInteger d = VnInteger::Subtract(value, lower);
    offset = d.code;
    return VnCode32::IsNormal(d.code);
}

// A position d / step in reals; an empty step counts as 0 when d is a number.
VnReal Position(VnReal d, VnInteger step)
{
    VnReal s = VnReal::FromInteger(step);
    if (VnReal::IsEmpty(s.value) && !VnReal::IsNaN(d.value))
        s = 0.0;
    return d.value / s.value;
}

}  // namespace

int VnIntegerType::Ordinal(VnInteger value) const
{
    if (mStep.code == 0 || !VnCode32::IsNormal(value.code))
        return -1;
    int64_t offset;
    if (!Offset(value, mLower, offset) || offset % mStep.code != 0)
        return -1;
    const int64_t ordinal = offset / mStep.code;
    if (ordinal < 0)
        return -1;
    if (!VnCode32::IsNormal(mCount.code))
        return ordinal < VnCode32::PlusInfinity ? static_cast<int>(ordinal) : -1;  // unbounded above
    // n points bound n - 1 elements outside fixpoint mode.
    const int64_t limit = mMode != Fixpoints && mCount.code > 0 ? mCount.code - 1 : mCount.code;
    return ordinal < limit ? static_cast<int>(ordinal) : -1;
}

int VnIntegerType::Ordinal(const VnValue& value) const
{
    return Ordinal(VnValue::ToInteger(value));
}

int VnIntegerType::Ordinal(const VnValue::RElement& element) const
{
    return Ordinal(element.ToInteger());
}

int VnIntegerType::OrdinalLowerBound(VnInteger value) const
{
    // A step of 0 has no grid to count along.
    if (mStep.code == 0)
        return -1;
    int64_t offset;
    if (!Offset(value, mLower, offset))
        return -1;
    int64_t q = offset / mStep.code;
    if (offset % mStep.code < 0)
        --q;
    // Signed: an unbounded count (the +infinity code) never clamps.
    const int64_t count = ElementCount();
    if (q >= count)
        q = count - 1;
    return q >= 0 && q < VnCode32::PlusInfinity ? static_cast<int>(q) : -1;
}

int VnIntegerType::OrdinalLowerBound(const VnValue::RElement& element) const
{
    return OrdinalLowerBound(element.ToInteger());
}

int VnIntegerType::OrdinalLowerBound(const VnValue& value) const
{
    return OrdinalLowerBound(VnValue::ToInteger(value));
}

VnReal VnIntegerType::RealOrdinalEx(VnInteger value) const { return RealOrdinalEx(value, 0, ElementCount()); }
VnReal VnIntegerType::RealOrdinalEx(VnReal value) const { return RealOrdinalEx(value, 0, ElementCount()); }
VnReal VnIntegerType::RealOrdinalEx(const VnValue& value) const { return RealOrdinalEx(value, 0, ElementCount()); }

VnReal VnIntegerType::RealOrdinalEx(const VnValue::RElement& element) const
{
    return RealOrdinalEx(element, 0, ElementCount());
}

VnReal VnIntegerType::RealOrdinalEx(VnInteger value, int mode, int count) const
{
    int64_t offset;
    const VnReal d = Offset(value, mLower, offset) ? VnReal(static_cast<double>(offset))
                                                   : VnReal::FromInteger(VnInteger::Subtract(value, mLower));
    return ShapedPosition(Position(d, mStep), mode, count);
}

VnReal VnIntegerType::RealOrdinalEx(VnReal value, int mode, int count) const
{
    const VnReal d = VnReal::Subtract(value, VnReal::FromInteger(mLower));
    return ShapedPosition(Position(d, mStep), mode, count);
}

VnReal VnIntegerType::RealOrdinalEx(const VnValue::RElement& element, int mode, int count) const
{
    return RealOrdinalEx(element.ToReal(), mode, count);
}

VnReal VnIntegerType::RealOrdinalEx(const VnValue& value, int mode, int count) const
{
    return RealOrdinalEx(VnValue::ToReal(value), mode, count);
}

void VnIntegerType::ValueAt(int ordinal, VnValue::RValue& value) const
{
    value.Set(ValueOf(ordinal));
}

void VnIntegerType::ValueAt(int ordinal, VnValue& value) const
{
    VnValue::SetInteger(value, ValueOf(ordinal));
}

void VnIntegerType::StepAt(int, VnInteger& step) const
{
    step = mStep;
}

void VnIntegerType::StepAt(int, VnValue::RValue& step) const
{
    step.Set(mStep);
}

void VnIntegerType::StepAt(int, VnValue& step) const
{
    VnValue::SetInteger(step, mStep);
}

VnValue VnIntegerType::StopValue() const
{
    return CreateValue(this, mUpper);
}

bool VnIntegerType::StepEquals(const VnValue& step) const
{
    return VnInteger::Equal(VnValue::ToInteger(step), mStep).code == VnLogical::True;
}
