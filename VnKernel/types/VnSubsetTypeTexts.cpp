#include "types/VnSubsetType.h"

#include "types/VnSubsetMembers.h"

#include "VnNamedObject.h"
#include "formats/VnLocaleInfo.h"
#include "tokens/VnTokenlist.h"
#include "types/VnIntegerType.h"
#include "types/VnListType.h"
#include "types/VnMixedType.h"
#include "types/VnRealType.h"
#include "values/VnElement.h"

#include <cstdint>
#include <type_traits>

namespace {

using Vn::Kernel::EmptyOf;
using Vn::Kernel::InMembers;

// The member at a position read through the kind's own ValueAt, the empty value past the end.
template <class T>
T MemberAt(const VnSubsetType<T>& subset, int position)
{
    if constexpr (std::is_same_v<T, VnValue>) {
        // The value form refuses positions outside; the texts read the empty value there.
        return InMembers(subset, position) ? subset.Members()[position] : VnValue();
    } else {
        T value = EmptyOf<T>();
        subset.ValueAt(position, value);
        return value;
    }
}

// The interval text of two values by the type that formats them: integer and real types
// write a range, the mixed type asks the start value's own type, every other type has none.
QString ValueRangeText(const VnType& type, const VnValue& start, const VnValue& end,
                       const VnType::DisplayContext& context)
{
    if (const auto* integers = dynamic_cast<const VnIntegerType*>(&type))
        return integers->ValueText(start, end, context);
    if (const auto* reals = dynamic_cast<const VnRealType*>(&type))
        return reals->ValueText(start, end, context, false);
    if (dynamic_cast<const VnMixedType*>(&type)) {
        const VnValue inner = VnValue::Unwrapped(start);
        const VnType* own = inner ? inner->Type() : nullptr;
        // A mixed value that holds a mixed value again has no range of its own.
        if (!own || dynamic_cast<const VnMixedType*>(own))
            return QString();
        return ValueRangeText(*own, inner, VnValue::Unwrapped(end), context);
    }
    return QString();
}

// The same for two values of one element kind.
template <class T>
QString KindRangeText(const VnType& type, const T& start, const T& end, const VnType::DisplayContext& context)
{
    if constexpr (std::is_same_v<T, VnInteger>) {
        if (const auto* integers = dynamic_cast<const VnIntegerType*>(&type))
            return integers->ValueText(start, end, context);
    } else if constexpr (std::is_same_v<T, VnReal>) {
        if (const auto* reals = dynamic_cast<const VnRealType*>(&type))
            return reals->ValueText(start, end, context, false);
    } else if constexpr (std::is_same_v<T, VnValue>) {
        return ValueRangeText(type, start, end, context);
    }
    return QString();
}

bool HoldsSubsetWord(const VnTokenlist& tokens)
{
    const VnTokenRef subset = tokens.MakeItem(VnTokenlist::SubsetToken, VnTokenRef::Null);
    const QVector<VnTokenRef>& items = tokens.Items();
    for (int i = items.size() - 1; i >= 0; --i) {
        if (VnTokenRef::Equals(items[i], subset))
            return true;
    }
    return false;
}

// The root list of a superset when no name stands for it: a level of a hierarchical list is
// referred to, any other list defined.
void AppendRootList(VnTokenlist& tokens, const VnType& superset)
{
    const VnPtr<VnType> root = superset.BaseType();
    if (!root)
        return;
    if (root->IsLevelInList())
        root->ReferenceTokens(tokens);
    else
        root->GetTypeTokens(tokens);
}

// The first bearer from type upwards, each step by next; null when a type is its own next.
template <class Next>
const VnNamedObject* FirstBearer(VnPtr<VnType> type, Next next)
{
    while (type) {
        if (const VnNamedObject* bearer = static_cast<const VnType&>(*type).TypeOwner())
            return bearer;
        VnPtr<VnType> up = next(*type);
        if (up.get() == type.get())
            return nullptr;
        type = std::move(up);
    }
    return nullptr;
}

}  // namespace

template <class T>
QString VnSubsetType<T>::ElementName(int position, const DisplayContext& context) const
{
    return mSuperset->ValueText(MemberAt(*this, position), context);
}

template <class T>
QString VnSubsetType<T>::ElementLabel(int position, const DisplayContext& context) const
{
    if constexpr (std::is_same_v<T, QString>) {
        return InMembers(*this, position) ? mMembers[position] : QString();
    } else if constexpr (std::is_same_v<T, VnValue>) {
        // A mixed element starts and ends at its member.
        const VnValue member = MemberAt(*this, position);
        return KindRangeText(*mSuperset, member, member, context);
    } else {
        const T start = MemberAt(*this, position);
        T end = EmptyOf<T>();
        EndValueAt(position, end);
        return KindRangeText(*mSuperset, start, end, context);
    }
}

template <class T>
QString VnSubsetType<T>::ValueText(const QString& start, const QString& end, const DisplayContext& context) const
{
    if (start == end)
        return start;
    const QString rangeWord = context.LocaleOrDefault().BuiltInNameText(VnLocaleInfo::RangeWordIndex, context.nameStyle);
    return start + QLatin1Char(' ') + rangeWord + QLatin1Char(' ') + end;
}

template <class T>
QString VnSubsetType<T>::ValueText(const VnValue& start, const VnValue& end, const DisplayContext& context) const
{
    if constexpr (std::is_same_v<T, QString>)
        return ValueText(VnValue::Text(start), VnValue::Text(end), context);
    else
        return ValueRangeText(*mSuperset, start, end, context);
}

template <class T>
void VnSubsetType<T>::GetTypeTokens(VnTokenlist& tokens) const
{
    // The first token carries the caller's layout, and so does the opening bracket when it
    // directly follows a "subset" already written or this subset's own name; separators
    // carry none, every other token one space.
    VnTokenRef layout = VnTokenRef::Null;
    const auto next = [&layout]() {
        const VnTokenRef current = layout;
        layout = VnTokenRef::One;
        return current;
    };

    if constexpr (!std::is_same_v<T, VnValue>) {
        if (mPartition == Intervals) {
            tokens.AppendKeywordIntervals(next());
        } else if (mPartition == Stages) {
            tokens.AppendKeywordStages(next());
        } else if (mPartition == LockedStages) {
            tokens.AppendKeywordLocked(next());
            tokens.AppendKeywordStages(next());
        }

        const VnNamedObject* owner = tokens.Owner();
        const bool words = tokens.EquationForm();
        const bool forType = owner && owner->Kind() == VnNamedObject::TypeKind;
        if (mPartition != Fixpoints) {
            if (words && forType)
                tokens.AppendKeywordSubset(next());
        } else if (words && forType) {
            if (HoldsSubsetWord(tokens)) {
                // Continues the "subset" already written: the bracket takes the caller's layout.
            } else {
                tokens.AppendKeywordSubset(next());
                const auto superset = [](const VnType& type) { return type.Superset(); };
                if (const VnNamedObject* bearer = FirstBearer(mSuperset, superset))
                    tokens.Add(next(), const_cast<VnNamedObject*>(bearer));
                else if (!HasMembers())
                    AppendRootList(tokens, *mSuperset);
                layout = VnTokenRef::One;
            }
        } else if (!HasMembers()) {
            tokens.AppendKeywordSubset(next());
            if (mNamedBy) {
                // The bracket follows this subset's own name with the caller's layout.
                tokens.Add(VnTokenRef::One, mNamedBy);
                layout = VnTokenRef::Null;
            } else {
                const auto parent = [](const VnType& type) { return type.ParentType(); };
                if (const VnNamedObject* bearer = FirstBearer(mSuperset, parent))
                    tokens.Add(next(), const_cast<VnNamedObject*>(bearer));
                else
                    AppendRootList(tokens, *mSuperset);
                layout = VnTokenRef::One;
            }
        }
    }

    tokens.AppendOpen(tokens.BuiltInTokenA(next()));
    for (int i = 0; i < mMembers.size(); ++i) {
        if (i > 0)
            tokens.AppendOuter(tokens.MakeToken(VnTokenRef::Null));
        const int first = tokens.Count();
        if constexpr (std::is_same_v<T, VnValue>) {
            if (mMembers[i])
                mMembers[i]->WriteTokens(tokens, static_cast<int>(VnTokenRef::One.Layout()));
        } else {
            mSuperset->ToTokens(tokens, mMembers[i]);
        }
        // The typed writers take no layout: the member's first token gets its space here.
        if (tokens.Count() > first)
            tokens.SetLayoutAt(first, VnTokenRef::One.Layout());
    }
    tokens.AppendClose(tokens.BuiltInTokenB(VnTokenRef::One));
}

template <class T>
void VnSubsetType<T>::InlineTokens(VnTokenlist& tokens) const
{
    mSuperset->InlineTokens(tokens);
}

#define VN_SUBSET_TEXTS(T)                                                                          \
    template QString VnSubsetType<T>::ElementName(int, const DisplayContext&) const;                 \
    template QString VnSubsetType<T>::ElementLabel(int, const DisplayContext&) const;                \
    template QString VnSubsetType<T>::ValueText(const QString&, const QString&, const DisplayContext&) \
        const;                                                                                       \
    template QString VnSubsetType<T>::ValueText(const VnValue&, const VnValue&, const DisplayContext&) \
        const;                                                                                       \
    template void VnSubsetType<T>::GetTypeTokens(VnTokenlist&) const;                                \
    template void VnSubsetType<T>::InlineTokens(VnTokenlist&) const;

VN_SUBSET_TEXTS(VnEnumeration)
VN_SUBSET_TEXTS(VnError)
VN_SUBSET_TEXTS(VnInteger)
VN_SUBSET_TEXTS(VnLogical)
VN_SUBSET_TEXTS(VnReal)
VN_SUBSET_TEXTS(QString)
VN_SUBSET_TEXTS(VnValue)

#undef VN_SUBSET_TEXTS
