#include "types/VnListType.h"

#include "VnNamedObject.h"
#include "tokens/VnTokenlist.h"
#include "types/VnElementListType.h"
#include "types/VnLevelInListType.h"
#include "types/VnListSubrangeType.h"
#include "types/VnObjectListType.h"
#include "vnserializable.h"

#include <QVector>

namespace {

// The object whose children the top items of a list's definition are: groups and leaves below
// it are written, it and what lies above it are not.
const VnNamedObject* DefinitionAncestor(const VnListType& list)
{
    if (list.IsLevelInList()) {
        const VnElementListType* whole = static_cast<const VnLevelInListType&>(list).List();
        return whole ? DefinitionAncestor(*whole) : list.ListOwner();
    }
    if (list.IsObjectList())
        return static_cast<const VnObjectListType&>(list).AncestorObject();
    return list.ListOwner();
}

// A group or element of a definition: while a copy is serialised, with its whole name list.
void AppendDefinitionName(VnTokenlist& tokens, const VnTokenRef& ref, const VnNamedObject* object)
{
    tokens.Add(ref, const_cast<VnNamedObject*>(object), VnSerializable::IsCopying());
}

}  // namespace

void VnListType::GetTypeTokens(VnTokenlist& tokens) const
{
    tokens.Append(tokens.BuiltInTokenA(VnTokenRef::Null));
    const VnNamedObject* ancestor = DefinitionAncestor(*this);
    // The open groups, outermost first, and the number of items written at each open depth
    // (the outer bracket's first).
    QVector<const VnNamedObject*> open;
    QVector<int> items{0};
    const VnNamedObject* previousParent = nullptr;
    bool first = true;

    const auto separate = [&]() -> VnTokenRef {
        if (items.last() == 0)
            return VnTokenRef::Null;
        tokens.Append(tokens.MakeToken(VnTokenRef::Null));
        return VnTokenRef::One;
    };

    for (int i = 0; i < Cardinality(); ++i) {
        const VnNamedObject* leaf = ElementObjectAt(i);
        if (!leaf)
            continue;
        const VnNamedObject* parent = leaf->Parent();
        if (first || parent != previousParent) {
            QVector<const VnNamedObject*> chain;
            for (const VnNamedObject* group = parent; group && group != ancestor; group = group->Parent())
                chain.prepend(group);
            int common = 0;
            while (common < open.size() && common < chain.size() && open[common] == chain[common])
                ++common;
            while (open.size() > common) {
                tokens.Append(tokens.BuiltInTokenB(VnTokenRef::Null));
                open.removeLast();
                items.removeLast();
                ++items.last();  // a closed group is one item of the depth around it
            }
            for (int k = common; k < chain.size(); ++k) {
                AppendDefinitionName(tokens, separate(), chain[k]);
                tokens.Append(tokens.GroupToken(VnTokenRef::One));
                tokens.Append(tokens.BuiltInTokenA(VnTokenRef::One));
                open.append(chain[k]);
                items.append(0);
            }
            previousParent = parent;
            first = false;
        }
        AppendDefinitionName(tokens, separate(), leaf);
        ++items.last();
    }
    for (int k = open.size(); k > 0; --k)
        tokens.Append(tokens.BuiltInTokenB(VnTokenRef::Null));
    tokens.Append(tokens.BuiltInTokenB(VnTokenRef::Null));
}

void VnListType::RangeTokens(VnTokenlist& tokens, const VnValue& first, const VnValue& last) const
{
    const VnInteger from(first ? first->ToEnumeration().code : VnCode32::Empty);
    const VnInteger to(last ? last->ToEnumeration().code : VnCode32::Empty);
    const VnInteger end(Cardinality() - 1);
    // Special codes compare as unknown, which never counts as the whole list.
    const bool whole = VnInteger::EqualExact(from, VnInteger(0)).code == VnLogical::True &&
                       VnInteger::EqualExact(to, end).code == VnLogical::True &&
                       VnInteger::LessOrEqualExact(from, to).code == VnLogical::True;
    if (whole) {
        tokens.AppendName(VnTokenRef::Null, ListOwner());
        return;
    }
    ToTokens(tokens, first, VnToken::NoSpace);
    const VnValue differ = VnValue::NotEqualTo(first, last);
    if (differ && !differ->IsEmpty() && differ->ToLogical().code == VnLogical::False)
        return;
    tokens.Append(tokens.RangeToken(VnTokenRef::One));
    ToTokens(tokens, last, VnToken::Space);
}

// A level has no owner of its own: it is referred to.
void VnLevelInListType::InlineTokens(VnTokenlist& tokens) const
{
    ReferenceTokens(tokens);
}

void VnListSubrangeType::GetTypeTokens(VnTokenlist& tokens) const
{
    if (mCount <= 0) {
        tokens.Append(tokens.BuiltInTokenA(VnTokenRef::Null));
        tokens.Append(tokens.BuiltInTokenB(VnTokenRef::Null));
        return;
    }
    tokens.AppendName(VnTokenRef::Null, ObjectAt(0));
    tokens.Append(tokens.RangeToken(VnTokenRef::One));
    tokens.AppendName(VnTokenRef::One, ObjectAt(mCount - 1));
}

void VnListSubrangeType::RangeTokens(VnTokenlist& tokens, const VnValue& first, const VnValue& last) const
{
    mBase->RangeTokens(tokens, first, last);
}

void VnListSubrangeType::InlineTokens(VnTokenlist& tokens) const
{
    mBase->InlineTokens(tokens);
}
