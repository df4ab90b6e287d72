#include "types/VnIntegerType.h"

#include "tokens/VnTokenlist.h"
#include "types/VnNonOrdinaryValueTokens.h"

using Vn::Kernel::SpecialValue;

void VnIntegerType::ToTokens(VnTokenlist& tokens, VnInteger value) const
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
    if (VnCode32::IsError(value.code))
        return Vn::Kernel::AppendSpecialValue(tokens, *this, SpecialValue::Error);
    tokens.AppendInteger(VnTokenRef::Null, value.code);
}
