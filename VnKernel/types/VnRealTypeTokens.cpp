#include "types/VnRealType.h"

#include "tokens/VnTokenlist.h"
#include "types/VnNonOrdinaryValueTokens.h"

#include <cmath>

using Vn::Kernel::SpecialValue;

VnPtr<VnType> VnRealType::WithUnit(const VnRealType& type, const VnUnit* unit)
{
    return VnPtr<VnType>(new VnRealType(unit, type.mLower, type.mUpper, type.mStep.get(), type.mCount, type.mMode));
}

void VnRealType::ToTokens(VnTokenlist& tokens, VnReal value) const
{
    if (VnReal::IsEmpty(value.value))
        return Vn::Kernel::AppendSpecialValue(tokens, *this, SpecialValue::Empty);
    if (VnReal::IsNaN(value.value))
        return Vn::Kernel::AppendSpecialValue(tokens, *this, SpecialValue::Error);
    if (std::isinf(value.value))
        return Vn::Kernel::AppendSpecialValue(
            tokens, *this, value.value > 0 ? SpecialValue::PlusInfinity : SpecialValue::MinusInfinity);
    const VnUnit& unit = *mUnit;
    // Stored in base units: n in the unit is n × scale + offset.
    tokens.AppendReal(VnTokenRef::Null, (value.value - unit.Offset()) / unit.Scale());
    if (HasPlainUnit() || tokens.HasOption(VnTokenlist::TypedElements))
        return;
    if (tokens.HasOption(VnTokenlist::CalendarUnitsImplicit) && VnUnit::IsCalendarUnit(unit))
        return;
    unit.WriteTokens(tokens, VnTokenRef::One);
}
