#include "types/VnIntegerType.h"

#include "tokens/VnTokenlist.h"
#include "types/VnNonOrdinaryValueTokens.h"
#include "values/VnCode32.h"

void VnIntegerType::ToTokens(VnTokenlist& tokens, VnInteger value) const
{
    if (VnCode32::IsNormal(value.code)) {
        tokens.AppendInteger(VnTokenRef::Null, value.code);
        return;
    }
    // Without words a special code is a number like any other: the number format writes it (the
    // empty value as nothing at all).
    if (!tokens.EquationForm()) {
        const QString text = Vn::Kernel::NumberFormatText(tokens, value.code);
        if (!text.isEmpty())
            tokens.AppendFormattedInteger(VnTokenRef::Null, value.code, text);
        return;
    }
    Vn::Kernel::AppendSpecialCode(tokens, *this, value.code);
}
