#include "types/VnSubsetType.h"

#include "values/VnScalarValue.h"

#include <algorithm>
#include <iterator>
#include <type_traits>

namespace {

// Members are ordered as signed codes, texts by their characters; mixed members are not
// ordered.
template <class T>
void SortMembers(QVector<T>& members)
{
    if constexpr (!std::is_same_v<T, VnValue>) {
        const auto less = [](const T& a, const T& b) {
            if constexpr (std::is_same_v<T, QString>)
                return a < b;
            else
                return a.code < b.code;
        };
        std::sort(members.begin(), members.end(), less);
        members.erase(std::unique(members.begin(), members.end(),
                                  [&](const T& a, const T& b) { return !less(a, b) && !less(b, a); }),
                      members.end());
    }
}

template <class T>
bool SameMember(const T& a, const T& b)
{
    if constexpr (std::is_same_v<T, VnValue>)
        return a.get() == b.get();
    else if constexpr (std::is_same_v<T, QString>)
        return a == b;
    else
        return a.code == b.code;
}

}  // namespace

template <class T>
VnSubsetType<T>::VnSubsetType(const VnType* superset, VnNamedObject* owner)
    : mSuperset(const_cast<VnType*>(superset)), mMode(Fixpoints), mOwner(owner)
{
}

template <class T>
VnSubsetType<T>::VnSubsetType(QVector<T> members, const VnType* superset, int mode)
    : mSuperset(const_cast<VnType*>(superset)), mMembers(std::move(members)), mMode(mode == 0 ? Fixpoints : mode),
      mOwner(nullptr)
{
    SortMembers(mMembers);
}

template <class T>
VnSubsetType<T>::~VnSubsetType() = default;

template <class T>
VnValue VnSubsetType<T>::operator[](int ordinal) const
{
    if (ordinal < 0 || ordinal >= mMembers.size())
        return VnValue();
    if constexpr (std::is_same_v<T, VnValue>)
        return mMembers[ordinal];
    else
        return VnValue(new VnScalarValue<T>(this, mMembers[ordinal]));
}

template <class T>
VnPtr<VnType> VnSubsetType<T>::UnionWith(const VnType& other) const
{
    const auto* o = dynamic_cast<const VnSubsetType<T>*>(&other);
    if (!o)
        return nullptr;
    QVector<T> members = mMembers;
    for (const T& member : o->mMembers) {
        if (std::none_of(members.begin(), members.end(), [&](const T& m) { return SameMember(m, member); }))
            members.append(member);
    }
    return new VnSubsetType<T>(std::move(members), mSuperset.get(), mMode);
}

template <class T>
VnPtr<VnType> VnSubsetType<T>::IntersectionWith(const VnType& other) const
{
    const auto* o = dynamic_cast<const VnSubsetType<T>*>(&other);
    if (!o)
        return nullptr;
    QVector<T> members;
    for (const T& member : mMembers) {
        if (std::any_of(o->mMembers.begin(), o->mMembers.end(), [&](const T& m) { return SameMember(m, member); }))
            members.append(member);
    }
    return new VnSubsetType<T>(std::move(members), mSuperset.get(), mMode);
}

template <class T>
const VnSubsetType<VnValue>* VnSubsetType<T>::CastToMixedSubset() const
{
    if constexpr (std::is_same_v<T, VnValue>)
        return this;
    else
        return VnType::CastToMixedSubset();
}

template <class T>
const VnSubsetType<VnLogical>* VnSubsetType<T>::CastToLogicalSubset() const
{
    if constexpr (std::is_same_v<T, VnLogical>)
        return this;
    else
        return VnType::CastToLogicalSubset();
}

template <class T>
const VnSubsetType<QString>* VnSubsetType<T>::CastToStringSubset() const
{
    if constexpr (std::is_same_v<T, QString>)
        return this;
    else
        return VnType::CastToStringSubset();
}

template class VnSubsetType<VnLogical>;
template class VnSubsetType<QString>;
template class VnSubsetType<VnValue>;
