#include "values/VnDimension.h"

#include "tokens/VnTokenlist.h"

void VnDimension::WriteTokens(VnTokenlist& tokens, const VnTokenRef& ref) const
{
    if (!mType)
        return;
    if (const VnNamedObject* owner = mType->TypeOwner()) {
        tokens.Add(ref, const_cast<VnNamedObject*>(owner));
        return;
    }
    // Type definitions start without a layout of their own.
    const int first = tokens.Count();
    mType->GetTypeTokens(tokens);
    if (tokens.Count() > first)
        tokens.SetLayoutAt(first, ref.Layout());
}
