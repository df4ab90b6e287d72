#include "types/VnListType.h"

#include "tokens/VnTokenlist.h"
#include "types/VnNonOrdinaryValueTokens.h"

using Vn::Kernel::SpecialValue;

void VnListType::ToTokens(VnTokenlist& tokens, VnEnumeration value) const
{
    if (Vn::Kernel::AppendSpecialCode(tokens, *this, value.code))
        return;
    if (VnCode32::IsSpecial(value.code))
        return Vn::Kernel::AppendSpecialValue(tokens, *this, SpecialValue::Error);
    if (VnNamedObject* element = ElementObjectAt(value.code))
        tokens.Add(VnTokenRef::Null, element);
    else
        tokens.AppendInteger(VnTokenRef::Null, value.code);
}
