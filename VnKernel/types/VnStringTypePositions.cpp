#include "types/VnStringType.h"

int VnStringType::Ordinal(const VnValue::RElement&) const { return -1; }
int VnStringType::Ordinal(const VnValue&) const { return -1; }
int VnStringType::OrdinalLowerBound(const QString&) const { return -1; }
int VnStringType::OrdinalLowerBound(const VnValue::RElement&) const { return -1; }
int VnStringType::OrdinalLowerBound(const VnValue&) const { return -1; }
VnReal VnStringType::RealOrdinalEx(const QString&) const { return VnReal::Error(); }
VnReal VnStringType::RealOrdinalEx(const VnValue::RElement&) const { return VnReal::Error(); }
VnReal VnStringType::RealOrdinalEx(const VnValue&) const { return VnReal::Error(); }
VnReal VnStringType::RealOrdinalEx(const QString&, int, int) const { return VnReal::Error(); }
VnReal VnStringType::RealOrdinalEx(const VnValue::RElement&, int, int) const { return VnReal::Error(); }
VnReal VnStringType::RealOrdinalEx(const VnValue&, int, int) const { return VnReal::Error(); }

void VnStringType::ValueAt(int, QString& value) const
{
    value = QString();
}

void VnStringType::ValueAt(int, VnValue::RValue& value) const
{
    value.Set(QString());
}

void VnStringType::ValueAt(int, VnValue& value) const
{
    VnValue::SetText(value, QString());
}

void VnStringType::StepAt(int, VnValue::RValue& step) const
{
    step.Set(QString());
}

void VnStringType::StepAt(int, VnValue& step) const
{
    VnValue::SetText(step, QString());
}

VnValue VnStringType::StopValue() const
{
    return VnValue();
}
