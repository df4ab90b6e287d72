#include "types/VnLogicalType.h"

#include "values/VnElement.h"
#include "values/VnValueReading.h"
#include <cstdint>

namespace {

using Vn::Kernel::Reading;

int LogicalOrdinal(VnLogical value)
{
    switch (value.code) {
    case VnLogical::False: return 0;
    case VnLogical::True: return 1;
    case VnLogical::Error: return 2;
    default: return -1;  // the empty code
    }
}

}  // namespace

int VnLogicalType::Ordinal(VnLogical value) const { return LogicalOrdinal(value); }
int VnLogicalType::Ordinal(const VnValue::RElement& element) const { return LogicalOrdinal(element.ToLogical()); }
int VnLogicalType::Ordinal(const VnValue& value) const { return LogicalOrdinal(Reading<VnLogical>(value)); }
int VnLogicalType::OrdinalLowerBound(VnLogical value) const { return LogicalOrdinal(value); }
int VnLogicalType::OrdinalLowerBound(const VnValue::RElement& element) const { return LogicalOrdinal(element.ToLogical()); }
int VnLogicalType::OrdinalLowerBound(const VnValue& value) const { return LogicalOrdinal(Reading<VnLogical>(value)); }
VnReal VnLogicalType::RealOrdinalEx(VnLogical value) const { return LogicalOrdinal(value); }
VnReal VnLogicalType::RealOrdinalEx(const VnValue::RElement& element) const { return LogicalOrdinal(element.ToLogical()); }
VnReal VnLogicalType::RealOrdinalEx(const VnValue& value) const { return LogicalOrdinal(Reading<VnLogical>(value)); }
VnReal VnLogicalType::RealOrdinalEx(VnLogical value, int, int) const { return LogicalOrdinal(value); }

VnReal VnLogicalType::RealOrdinalEx(const VnValue::RElement& element, int, int) const
{
    return LogicalOrdinal(element.ToLogical());
}

VnReal VnLogicalType::RealOrdinalEx(const VnValue& value, int, int) const
{
    return LogicalOrdinal(Reading<VnLogical>(value));
}

void VnLogicalType::ValueAt(int ordinal, VnLogical& value) const
{
    value = CodeOfOrdinal(ordinal);
}

void VnLogicalType::ValueAt(int ordinal, VnValue::RValue& value) const
{
    value.Set(CodeOfOrdinal(ordinal));
}

void VnLogicalType::ValueAt(int ordinal, VnValue& value) const
{
    VnValue::RValue::DetachAndSet(value, CodeOfOrdinal(ordinal));
}

void VnLogicalType::StepAt(int, VnValue::RValue& step) const
{
    step.Set(VnLogical(VnLogical::Error));
}

void VnLogicalType::StepAt(int, VnValue& step) const
{
    VnValue::RValue::DetachAndSet(step, VnLogical(VnLogical::Error));
}

VnValue VnLogicalType::StopValue() const
{
    return ElementValue(2);
}
