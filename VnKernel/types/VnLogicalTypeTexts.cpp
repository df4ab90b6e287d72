#include "types/VnLogicalType.h"

#include "tokens/VnTokenlist.h"

void VnLogicalType::GetTypeTokens(VnTokenlist& tokens) const
{
    tokens.AppendLogicalType(VnTokenRef::Null);
}

void VnLogicalType::ReferenceTokens(VnTokenlist& tokens) const
{
    tokens.AppendLogicalType(VnTokenRef::Null);
}

void VnLogicalType::InlineTokens(VnTokenlist& tokens) const
{
    tokens.AppendLogicalType(VnTokenRef::Null);
}

void VnLogicalType::VisitNamedObjects(const std::function<void(VnNamedObject*)>& visitor) const
{
    visitor(VnTokenlist::BuiltInObject(VnTokenlist::FalseToken));
    visitor(VnTokenlist::BuiltInObject(VnTokenlist::TrueToken));
}
