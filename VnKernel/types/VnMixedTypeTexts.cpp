#include "types/VnMixedType.h"

#include "tokens/VnTokenlist.h"

void VnMixedType::GetTypeTokens(VnTokenlist& tokens) const
{
    tokens.AppendMixedType(VnTokenRef::Null);
}

void VnMixedType::ReferenceTokens(VnTokenlist& tokens) const
{
    tokens.AppendMixedType(VnTokenRef::Null);
}

void VnMixedType::InlineTokens(VnTokenlist& tokens) const
{
    tokens.AppendMixedType(VnTokenRef::Null);
}
