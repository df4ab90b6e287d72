#include "types/VnRealType.h"

#include "tokens/VnTokenlist.h"
#include "types/VnNonOrdinaryValueTokens.h"

using Vn::Kernel::SpecialValue;

VnPtr<VnType> VnRealType::WithUnit(const VnRealType& type, const VnUnit* unit)
{
    return VnPtr<VnType>(new VnRealType(unit, type.mLower, type.mUpper, type.mStep.get(), type.mCount, type.mMode));
}

namespace {

// The special value that words stand for, told by the upper 32 bits of a value that is not
// finite: the infinities (with the signalling not-a-numbers of their sign), the error for the
// other negative not-a-numbers, the empty value for the positive quiet ones.
SpecialValue WordOf(double value)
{
    const uint32_t high = VnReal::HighWord(value);
    if (high >= 0xFFF00000u && high <= 0xFFF7FFFFu)
        return SpecialValue::MinusInfinity;
    if (high >= 0x7FF00000u && high <= 0x7FF7FFFFu)
        return SpecialValue::PlusInfinity;
    if (static_cast<int32_t>(high) < 0x7FF80000)
        return SpecialValue::Error;
    return SpecialValue::Empty;
}

}  // namespace

void VnRealType::AppendNumberWithUnit(VnTokenlist& tokens, double value) const
{
    const VnUnit& unit = *mUnit;
    if (VnReal::IsFinite(value)) {
        // Stored in base units: n in the unit is n × scale + offset.
        tokens.AppendReal(VnTokenRef::Null, (value - unit.Offset()) / unit.Scale());
    } else {
        // The number format writes the empty value as nothing at all.
        const QString text = Vn::Kernel::NumberFormatText(tokens, value);
        if (text.isEmpty())
            return;
        tokens.AppendFormattedReal(VnTokenRef::Null, value, text);
    }
    if (HasPlainUnit() || tokens.HasOption(VnTokenlist::TypedElements))
        return;
    if (tokens.HasOption(VnTokenlist::CalendarUnitsImplicit) && VnUnit::IsCalendarUnit(unit))
        return;
    unit.WriteTokens(tokens, VnTokenRef::One);
}

void VnRealType::ToTokens(VnTokenlist& tokens, VnReal value) const
{
    if (VnReal::IsSpecial(value.value) && tokens.EquationForm())
        return Vn::Kernel::AppendSpecialValue(tokens, *this, WordOf(value.value));
    AppendNumberWithUnit(tokens, value.value);
}

// Special codes included: they become the real specials and are written as numbers, untagged.
void VnRealType::ToTokens(VnTokenlist& tokens, VnInteger value) const
{
    AppendNumberWithUnit(tokens, VnReal::FromInteger(value).value);
}
