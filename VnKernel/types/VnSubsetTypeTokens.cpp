#include "types/VnSubsetType.h"

#include "VnNamedObject.h"
#include "tokens/VnTokenlist.h"
#include "types/VnListType.h"

#include <cstdint>
#include <type_traits>

namespace {

// The group that stands for exactly the members of a subset of list elements: they must be a
// gap-free run of the root list, since a group holds every element between its first and last.
const VnNamedObject* GroupOfMembers(const VnType& superset, const QVector<VnEnumeration>& members, bool single)
{
    if (members.isEmpty())
        return nullptr;
    const int32_t first = members.first().code;
    const int32_t last = members.last().code;
    if (int64_t{last} - first + 1 != members.size())
        return nullptr;
    const VnPtr<VnType> root = superset.BaseType();
    const VnListType* list = root ? root->CastToList() : nullptr;
    return list ? list->GroupOfRun(first, last, single) : nullptr;
}

// The first bearer from the type up the parent types; null when a type is its own parent first.
const VnNamedObject* FirstBearerUp(const VnType& start)
{
    if (const VnNamedObject* bearer = start.TypeOwner())
        return bearer;
    VnPtr<VnType> type = start.ParentType();
    const VnType* below = &start;
    while (type && type.get() != below) {
        if (const VnNamedObject* bearer = static_cast<const VnType&>(*type).TypeOwner())
            return bearer;
        below = type.get();
        type = static_cast<const VnType&>(*type).ParentType();
    }
    return nullptr;
}

}  // namespace

template <class T>
void VnSubsetType<T>::ToTokens(VnTokenlist& tokens, const QString& value) const
{
    mSuperset->ToTokens(tokens, value);
}

template <class T>
void VnSubsetType<T>::ToTokens(VnTokenlist& tokens, VnEnumeration value) const
{
    mSuperset->ToTokens(tokens, value);
}

template <class T>
void VnSubsetType<T>::ToTokens(VnTokenlist& tokens, VnLogical value) const
{
    mSuperset->ToTokens(tokens, value);
}

template <class T>
void VnSubsetType<T>::ToTokens(VnTokenlist& tokens, VnInteger value) const
{
    mSuperset->ToTokens(tokens, value);
}

template <class T>
void VnSubsetType<T>::ToTokens(VnTokenlist& tokens, VnReal value) const
{
    mSuperset->ToTokens(tokens, value);
}

template <class T>
void VnSubsetType<T>::ToTokens(VnTokenlist& tokens, VnError value) const
{
    mSuperset->ToTokens(tokens, value);
}

template <class T>
void VnSubsetType<T>::ToTokens(VnTokenlist& tokens, const VnValue& value, int layout) const
{
    if (VnValue::IsArray(value) && tokens.EquationForm())
        AppendArrayTokens(tokens, VnTokenRef(static_cast<uint32_t>(layout)), value);
    else
        mSuperset->ToTokens(tokens, value, layout);
}

template <class T>
void VnSubsetType<T>::ReferenceTokens(VnTokenlist& tokens) const
{
    if constexpr (std::is_same_v<T, VnEnumeration>) {
        if (tokens.HasOption(VnTokenlist::PreferNames) && mNamedBy) {
            tokens.Add(VnTokenRef::Null, mNamedBy);
            return;
        }
        if (const VnNamedObject* group = GroupOfMembers(*mSuperset, mMembers, !tokens.EquationForm())) {
            tokens.Add(VnTokenRef::Null, const_cast<VnNamedObject*>(group));
            return;
        }
    }
    GetTypeTokens(tokens);
}

template <class T>
void VnSubsetType<T>::VisitNamedObjects(const std::function<void(VnNamedObject*)>& visitor) const
{
    if constexpr (std::is_same_v<T, VnEnumeration>) {
        mSuperset->VisitNamedObjects(visitor);
        if (mNamedBy)
            visitor(mNamedBy);
    } else if constexpr (std::is_same_v<T, VnValue>) {
        // A member's text is written by its own type.
        for (const VnValue& member : mMembers) {
            const VnValue inner = VnValue::Unwrapped(member);
            if (inner && inner->Type())
                inner->Type()->VisitNamedObjects(visitor);
        }
    } else {
        // Only a real superset's objects (its units) appear in the subset's text.
        if constexpr (std::is_same_v<T, VnReal>)
            mSuperset->VisitNamedObjects(visitor);
        if (const VnNamedObject* bearer = FirstBearerUp(*this))
            visitor(const_cast<VnNamedObject*>(bearer));
    }
}

#define VN_SUBSET_TOKENS(T)                                                                           \
    template void VnSubsetType<T>::ToTokens(VnTokenlist&, const QString&) const;                      \
    template void VnSubsetType<T>::ToTokens(VnTokenlist&, VnEnumeration) const;                       \
    template void VnSubsetType<T>::ToTokens(VnTokenlist&, VnLogical) const;                           \
    template void VnSubsetType<T>::ToTokens(VnTokenlist&, VnInteger) const;                           \
    template void VnSubsetType<T>::ToTokens(VnTokenlist&, VnReal) const;                              \
    template void VnSubsetType<T>::ToTokens(VnTokenlist&, VnError) const;                             \
    template void VnSubsetType<T>::ToTokens(VnTokenlist&, const VnValue&, int) const;                 \
    template void VnSubsetType<T>::ReferenceTokens(VnTokenlist&) const;                               \
    template void VnSubsetType<T>::VisitNamedObjects(const std::function<void(VnNamedObject*)>&) const;

VN_SUBSET_TOKENS(VnEnumeration)
VN_SUBSET_TOKENS(VnError)
VN_SUBSET_TOKENS(VnInteger)
VN_SUBSET_TOKENS(VnLogical)
VN_SUBSET_TOKENS(VnReal)
VN_SUBSET_TOKENS(QString)
VN_SUBSET_TOKENS(VnValue)

#undef VN_SUBSET_TOKENS
