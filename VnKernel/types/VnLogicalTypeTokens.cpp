#include "types/VnLogicalType.h"

#include "tokens/VnTokenlist.h"
#include "types/VnNonOrdinaryValueTokens.h"

void VnLogicalType::ToTokens(VnTokenlist& tokens, VnLogical value) const
{
    if (value.code == VnLogical::False)
        tokens.AppendFalse(VnTokenRef::Null);
    else if (value.code == VnLogical::True)
        tokens.AppendTrue(VnTokenRef::Null);
    else
        Vn::Kernel::AppendSpecialValue(tokens, *this,
                                       value.IsEmpty() ? Vn::Kernel::SpecialValue::Empty : Vn::Kernel::SpecialValue::Error);
}
