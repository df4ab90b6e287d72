#include "types/VnSubsetType.h"

#include "types/VnIntegerType.h"
#include "types/VnListSubrangeType.h"
#include "types/VnRealType.h"

#include <cstdint>
#include <type_traits>
#include <utility>

namespace {

VnPtr<VnType> Handle(const VnType& type)
{
    return VnPtr<VnType>(const_cast<VnType*>(&type));
}

// Whether a value (a superset's first value) holds the member.
template <class T>
bool HoldsMember(const VnValue& value, const T& member)
{
    if (!value)
        return false;
    if constexpr (std::is_same_v<T, VnEnumeration>)
        return VnSubsetType<T>::MemberEqual(value->ToEnumeration(), member);
    else if constexpr (std::is_same_v<T, VnInteger>)
        return VnSubsetType<T>::MemberEqual(value->ToInteger(), member);
    else if constexpr (std::is_same_v<T, VnLogical>)
        return VnSubsetType<T>::MemberEqual(value->ToLogical(), member);
    else if constexpr (std::is_same_v<T, VnReal>)
        return VnSubsetType<T>::MemberEqual(value->ToReal(), member);
    else
        return VnSubsetType<T>::MemberEqual(value->Text(), member);
}

// a's members followed by b's when they ascend across the seam: the whole superset when the
// two cover it, else the factory's type in a's partition.
template <class T>
VnPtr<VnType> JoinSubsets(const VnSubsetType<T>& a, const VnSubsetType<T>& b)
{
    if (!b.HasMembers())
        return Handle(a);
    if (!a.HasMembers())
        return Handle(b);
    if (!VnSubsetType<T>::MemberLess(a.Members().last(), b.Members().first()))
        return nullptr;
    const VnPtr<VnType> superset = a.Superset();
    if (superset->Countable() && int64_t{a.MemberCount()} + b.MemberCount() == superset->Cardinality()
        && HoldsMember(superset->FirstValue(), a.Members().first()))
        return superset;
    QVector<T> members = a.Members();
    members += b.Members();
    return VnSubsetType<T>::Create(*superset, std::move(members), a.TypeMode());
}

// a's members followed by the count elements of a range, element(i) giving element i, when the
// range starts above a's last member: a new Fixpoints subset over a's superset. An empty subset
// followed by a range is the range, as an empty subset followed by a subset is that subset. A
// range too large to list (or not countable) does not join.
template <class T, class Element>
VnPtr<VnType> JoinRange(const VnSubsetType<T>& a, const VnType& range, Element element)
{
    const int count = range.Cardinality();
    if (!range.Countable() || count < 0 || int64_t{a.MemberCount()} + count > VnType::MaxSubsetMembers)
        return nullptr;
    if (!a.HasMembers())
        return Handle(range);
    if (!VnSubsetType<T>::MemberLess(a.Members().last(), element(0)))
        return nullptr;
    QVector<T> members = a.Members();
    members.reserve(members.size() + count);
    for (int i = 0; i < count; ++i)
        members.append(element(i));
    return new VnSubsetType<T>(a.Superset().get(), std::move(members), VnType::Fixpoints, nullptr);
}

}  // namespace

template <class T>
VnPtr<VnType> VnSubsetType<T>::Append(const VnType& other) const
{
    if constexpr (std::is_same_v<T, VnEnumeration>) {
        if (other.IsSubset())
            return JoinSubsets(*this, *other.CastToListSubset());
        if (other.IsList())
            return nullptr;
        const VnListSubrangeType* range = other.CastToListSubrange();
        const int start = range->Start();
        return JoinRange(*this, *range, [start](int i) { return VnEnumeration(start + i); });
    } else if constexpr (std::is_same_v<T, VnInteger>) {
        if (other.IsSubset())
            return JoinSubsets(*this, *other.CastToIntegerSubset());
        const VnIntegerType* range = other.CastToInteger();
        return JoinRange(*this, *range, [range](int i) { return range->ValueOf(i); });
    } else if constexpr (std::is_same_v<T, VnReal>) {
        if (other.IsSubset())
            return JoinSubsets(*this, *other.CastToRealSubset());
        const VnRealType* range = other.CastToReal();
        return JoinRange(*this, *range, [range](int i) { return range->RealAt(i); });
    } else if constexpr (std::is_same_v<T, VnLogical>) {
        return other.IsSubset() ? JoinSubsets(*this, *other.CastToLogicalSubset()) : nullptr;
    } else if constexpr (std::is_same_v<T, QString>) {
        return other.IsSubset() ? JoinSubsets(*this, *other.CastToStringSubset()) : nullptr;
    } else {
        // Error codes and mixed values never join.
        return nullptr;
    }
}

template VnPtr<VnType> VnSubsetType<VnEnumeration>::Append(const VnType&) const;
template VnPtr<VnType> VnSubsetType<VnError>::Append(const VnType&) const;
template VnPtr<VnType> VnSubsetType<VnInteger>::Append(const VnType&) const;
template VnPtr<VnType> VnSubsetType<VnLogical>::Append(const VnType&) const;
template VnPtr<VnType> VnSubsetType<VnReal>::Append(const VnType&) const;
template VnPtr<VnType> VnSubsetType<QString>::Append(const VnType&) const;
template VnPtr<VnType> VnSubsetType<VnValue>::Append(const VnType&) const;
