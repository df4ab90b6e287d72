#include "types/VnIntegerType.h"

#include "tokens/VnTokenlist.h"
#include "types/VnNonOrdinaryValueTokens.h"

void VnIntegerType::ToTokens(VnTokenlist& tokens, VnInteger value) const
{
    if (Vn::Kernel::AppendSpecialCode(tokens, *this, value.code))
        return;
    tokens.AppendInteger(VnTokenRef::Null, value.code);
}
