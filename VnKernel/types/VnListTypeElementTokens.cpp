#include "types/VnListType.h"

#include "tokens/VnTokenlist.h"
#include "types/VnNonOrdinaryValueTokens.h"

using Vn::Kernel::SpecialValue;

void VnListType::ToTokens(VnTokenlist& tokens, VnEnumeration value) const
{
    switch (value.code) {
    case VnCode32::Empty:
        return Vn::Kernel::AppendSpecialValue(tokens, *this, SpecialValue::Empty);
    case VnCode32::PlusInfinity:
        return Vn::Kernel::AppendSpecialValue(tokens, *this, SpecialValue::PlusInfinity);
    case VnCode32::MinusInfinity:
        return Vn::Kernel::AppendSpecialValue(tokens, *this, SpecialValue::MinusInfinity);
    default:
        break;
    }
    if (VnCode32::IsSpecial(value.code))
        return Vn::Kernel::AppendSpecialValue(tokens, *this, SpecialValue::Error);
    if (VnNamedObject* element = ElementObjectAt(value.code))
        tokens.Add(VnTokenRef::Null, element);
    else
        tokens.AppendInteger(VnTokenRef::Null, value.code);
}
