#include "types/VnListType.h"

#include "VnNamedObject.h"
#include "tokens/VnTokenlist.h"
#include "types/VnElementListType.h"
#include "types/VnLevelInListType.h"
#include "types/VnListSubrangeType.h"

const VnNamedObject* VnListType::GroupOfRun(int first, int last, bool single) const
{
    const VnNamedObject* leaf = ElementObjectAt(first);
    if (!leaf || last < first)
        return nullptr;
    if (single && first == last)
        return leaf;
    const VnNamedObject* top = ListOwner();
    for (const VnNamedObject* group = leaf->Parent(); group && group != top; group = group->Parent()) {
        bool covers = true;
        for (int i = first + 1; covers && i <= last; ++i)
            covers = Vn::Kernel::IsAncestorOf(group, ElementObjectAt(i));
        if (!covers)
            continue;
        const VnNamedObject* before = ElementObjectAt(first - 1);
        const VnNamedObject* after = ElementObjectAt(last + 1);
        const bool holdsMore = (before && Vn::Kernel::IsAncestorOf(group, before)) ||
                               (after && Vn::Kernel::IsAncestorOf(group, after));
        // A group further up holds at least as much.
        return holdsMore ? nullptr : group;
    }
    return nullptr;
}

// A list without named type has no name: its definition stands for it.
void VnListType::ReferenceTokens(VnTokenlist& tokens) const
{
    if (const VnNamedObject* owner = ListOwner())
        tokens.AppendName(VnTokenRef::Null, owner);
    else
        GetTypeTokens(tokens);
}

void VnListType::InlineTokens(VnTokenlist& tokens) const
{
    ReferenceTokens(tokens);
}

void VnListType::VisitNamedObjects(const std::function<void(VnNamedObject*)>& visitor) const
{
    if (const VnNamedObject* owner = ListOwner())
        visitor(const_cast<VnNamedObject*>(owner));
}

void VnListSubrangeType::ReferenceTokens(VnTokenlist& tokens) const
{
    if (tokens.HasOption(VnTokenlist::PreferNames) && mOwner) {
        tokens.AppendName(VnTokenRef::Null, mOwner);
        return;
    }
    if (mCount > 0) {
        if (const VnNamedObject* group = mBase->GroupOfRun(mStart, mStart + mCount - 1, !tokens.EquationForm())) {
            tokens.AppendName(VnTokenRef::Null, group);
            return;
        }
    }
    GetTypeTokens(tokens);
}

void VnListSubrangeType::VisitNamedObjects(const std::function<void(VnNamedObject*)>& visitor) const
{
    if (mOwner)
        visitor(mOwner);
    else
        mBase->VisitNamedObjects(visitor);
}

void VnLevelInListType::ReferenceTokens(VnTokenlist& tokens) const
{
    tokens.AppendLevelName(VnTokenRef::Null);
    tokens.AppendBuiltIn(VnTokenlist::OpenParenToken, VnTokenRef::Null);
    tokens.AppendInteger(VnTokenRef::Null, mLevelIndex + 1);
    if (mOwner) {
        tokens.AppendListSeparator(VnTokenRef::Null);
        tokens.AppendName(VnTokenRef::One, mOwner);
    }
    tokens.AppendBuiltIn(VnTokenlist::CloseParenToken, VnTokenRef::Null);
}
