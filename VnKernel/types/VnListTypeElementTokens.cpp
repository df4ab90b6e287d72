#include "types/VnListType.h"

#include "tokens/VnTokenlist.h"
#include "types/VnListSubrangeType.h"
#include "types/VnNonOrdinaryValueTokens.h"
#include "values/VnCode32.h"

using Vn::Kernel::SpecialValue;

// An index without an element is written as the empty value, the error code as the error; with
// words off the empty value is nothing and the error the second error token alone.
void VnListType::ToTokens(VnTokenlist& tokens, VnEnumeration value) const
{
    if (VnCode32::IsNormal(value.code)) {
        if (VnNamedObject* element = ElementObjectAt(value.code)) {
            tokens.Add(VnTokenRef::Null, element);
            return;
        }
    }
    Vn::Kernel::AppendSpecialValue(tokens, *this, value.code == VnCode32::Error ? SpecialValue::Error : SpecialValue::Empty);
}

// Indices are those of the base list.
void VnListSubrangeType::ToTokens(VnTokenlist& tokens, VnEnumeration value) const
{
    mBase->ToTokens(tokens, value);
}
