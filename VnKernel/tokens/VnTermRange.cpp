#include "tokens/VnTermRange.h"

#include "tokens/VnGetFirstLastTokenlist.h"

void VnTermRange::Resolve()
{
    if (!mNode)
        return;
    VnGetFirstLastTokenlist tokens(mNode->OwnerObject());
    mNode->WriteTokens(tokens);
    mBegin = tokens.First();
    mEnd = tokens.Last();
    mNode = nullptr;
}

bool VnTermRange::RefersTo(const VnNamedObject* object) const
{
    auto names = [object](const VnTokenRef& item) {
        return item.Kind() == VnToken::RToken::NameKind && item.Record().Object() == object;
    };
    return names(mBegin) || names(mEnd);
}
