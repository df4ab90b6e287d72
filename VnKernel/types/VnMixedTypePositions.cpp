#include "types/VnMixedType.h"

int VnMixedType::Ordinal(const VnValue::RElement&) const { return -1; }
int VnMixedType::Ordinal(const VnValue&) const { return -1; }
int VnMixedType::OrdinalLowerBound(const VnValue::RElement&) const { return -1; }
int VnMixedType::OrdinalLowerBound(const VnValue&) const { return -1; }
VnReal VnMixedType::RealOrdinalEx(const VnValue::RElement&) const { return VnReal::Error(); }
VnReal VnMixedType::RealOrdinalEx(const VnValue&) const { return VnReal::Error(); }
VnReal VnMixedType::RealOrdinalEx(const VnValue::RElement&, int, int) const { return VnReal::Error(); }
VnReal VnMixedType::RealOrdinalEx(const VnValue&, int, int) const { return VnReal::Error(); }

void VnMixedType::ValueAt(int, VnValue::RValue& value) const
{
    value.SetEmpty();
}

void VnMixedType::ValueAt(int, VnValue& value) const
{
    if (!value)
        return;
    // Emptied in place, but never a value that others hold too (the shared mixed constants
    // among them).
    VnValue::Detach(value);
    value->SetEmpty();
}

void VnMixedType::StepAt(int, VnValue::RValue& step) const
{
    step.SetEmptyKeepingKinds();
}

void VnMixedType::StepAt(int, VnValue& step) const
{
    if (!step)
        return;
    VnValue::Detach(step);
    step->SetEmpty();
}

VnValue VnMixedType::StopValue() const
{
    return VnValue();
}
