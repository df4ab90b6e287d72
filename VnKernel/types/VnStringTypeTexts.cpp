#include "types/VnStringType.h"

#include "tokens/VnTokenlist.h"

void VnStringType::GetTypeTokens(VnTokenlist& tokens) const
{
    tokens.AppendTextType(VnTokenRef::Null);
}

void VnStringType::ReferenceTokens(VnTokenlist& tokens) const
{
    tokens.AppendTextType(VnTokenRef::Null);
}

void VnStringType::InlineTokens(VnTokenlist& tokens) const
{
    tokens.AppendTextType(VnTokenRef::Null);
}
