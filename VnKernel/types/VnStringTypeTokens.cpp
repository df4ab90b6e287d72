#include "types/VnStringType.h"

#include "tokens/VnTokenlist.h"

void VnStringType::ToTokens(VnTokenlist& tokens, const QString& value) const
{
    tokens.AppendText(VnTokenRef::Null, value);
}
