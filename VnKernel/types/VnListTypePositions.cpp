#include "types/VnListType.h"

#include "values/VnElement.h"
#include "values/VnValueReading.h"
#include <cstdint>

namespace {

using Vn::Kernel::Reading;

}  // namespace

int VnListType::OrdinalLowerBound(VnEnumeration value) const { return Ordinal(value); }
int VnListType::OrdinalLowerBound(const VnValue::RElement& element) const { return Ordinal(element); }
int VnListType::OrdinalLowerBound(const VnValue& value) const { return Ordinal(value); }

VnReal VnListType::RealOrdinalEx(VnEnumeration value) const { return RealOrdinalEx(value, 0, ElementCount()); }
VnReal VnListType::RealOrdinalEx(const VnValue& value) const { return RealOrdinalEx(value, 0, ElementCount()); }

VnReal VnListType::RealOrdinalEx(const VnValue::RElement& element) const
{
    return RealOrdinalEx(element, 0, ElementCount());
}

VnReal VnListType::RealOrdinalEx(VnEnumeration value, int, int) const
{
    // Unsigned: negative ordinals and the special codes lie outside; the count itself (the
    // position just past the last element) is answered as it is.
    if (static_cast<uint32_t>(value.code) <= static_cast<uint32_t>(Cardinality()))
        return static_cast<double>(value.code);
    return -1.0;
}

VnReal VnListType::RealOrdinalEx(const VnValue::RElement& element, int mode, int count) const
{
    return RealOrdinalEx(element.ToEnumeration(), mode, count);
}

VnReal VnListType::RealOrdinalEx(const VnValue& value, int mode, int count) const
{
    return RealOrdinalEx(Reading<VnEnumeration>(value), mode, count);
}

void VnListType::ValueAt(int ordinal, VnEnumeration& value) const
{
    value = ordinal;
}

void VnListType::ValueAt(int ordinal, VnValue::RValue& value) const
{
    value.Set(VnEnumeration(ordinal));
}

void VnListType::ValueAt(int ordinal, VnValue& value) const
{
    VnValue::CloneAndAdjust(value, ordinal);
}

void VnListType::StepAt(int, VnInteger& step) const
{
    step = 1;
}

void VnListType::StepAt(int, VnValue::RValue& step) const
{
    step.Set(VnInteger(1));
}

void VnListType::StepAt(int, VnValue& step) const
{
    VnValue::SetInteger(step, 1);
}

VnValue VnListType::StopValue() const
{
    return Scalar(this, Cardinality() - 1);
}

bool VnListType::StepEquals(const VnValue& step) const
{
    return step && step->ToInteger().code == 1;
}
