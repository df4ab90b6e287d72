#include "types/VnSubsetType.h"

#include <QString>

#include <utility>

namespace {

// b before a in the member order. Mixed values ask !(a <= b), which also puts a value that
// does not compare with b after it.
template <class T>
bool After(const T& a, const T& b)
{
    if constexpr (std::is_same_v<T, VnValue>)
        return !(a <= b);
    else
        return VnSubsetType<T>::MemberLess(b, a);
}

// Negative, zero or positive as a is before, level with or after b.
template <class T>
int CompareMembers(const T& a, const T& b)
{
    if constexpr (std::is_same_v<T, VnValue>)
        return VnValue::Compare(a, b);
    else if constexpr (std::is_same_v<T, QString>)
        return QString::compare(a, b, Qt::CaseSensitive);
    else
        return VnSubsetType<T>::MemberLess(a, b) ? -1 : VnSubsetType<T>::MemberLess(b, a) ? 1 : 0;
}

// Elements of two subsets compare only over the same or a compatible superset.
bool ComparableSupersets(const VnType& a, const VnType& b)
{
    return VnType::IsSameType(&a, &b) || a.CompatibleWith(b);
}

// The position of value among members [low, high] (ascending) by bisection; -1 when absent.
template <class T>
int Bisect(const QVector<T>& members, int low, int high, const T& value)
{
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        if (VnSubsetType<T>::MemberLess(value, members[middle]))
            high = middle - 1;
        else if (VnSubsetType<T>::MemberLess(members[middle], value))
            low = middle + 1;
        else
            return middle;
    }
    return -1;
}

}  // namespace

template <class T>
VnPtr<VnType> VnSubsetType<T>::UnionWith(const VnType& other) const
{
    const auto* o = dynamic_cast<const VnSubsetType*>(&other);
    if (!o)
        return nullptr;
    const QVector<T>& a = mMembers;
    const QVector<T>& b = o->mMembers;
    QVector<T> merged;
    merged.reserve(a.size() + b.size());
    int i = 0;
    int j = 0;
    while (i < a.size() && j < b.size()) {
        if (MemberLess(a[i], b[j])) {
            merged.append(a[i++]);
        } else if (After(a[i], b[j])) {
            merged.append(b[j++]);
        } else {
            merged.append(a[i++]);
            ++j;
        }
    }
    for (; i < a.size(); ++i)
        merged.append(a[i]);
    for (; j < b.size(); ++j)
        merged.append(b[j]);

    // A fixpoint subset joined with a boundary form: the operand that reaches further decides;
    // when both end on the same member, that member is an element and the result fixpoints.
    int partition = mPartition;
    if ((mPartition & Fixpoints) != (o->mPartition & Fixpoints)) {
        if (a.isEmpty()) {
            partition = b.isEmpty() ? Fixpoints : o->mPartition;
        } else if (!b.isEmpty()) {
            const int order = CompareMembers(a.last(), b.last());
            partition = order < 0 ? o->mPartition : order == 0 ? Fixpoints : mPartition;
        }
    }
    return Create(*mSuperset, std::move(merged), partition);
}

template <class T>
VnPtr<VnType> VnSubsetType<T>::IntersectionWith(const VnType& other) const
{
    const auto* o = dynamic_cast<const VnSubsetType*>(&other);
    if (!o)
        return nullptr;
    const QVector<T>& a = mMembers;
    const QVector<T>& b = o->mMembers;
    QVector<T> common;
    common.reserve(a.size() + b.size());
    for (int i = 0, j = 0; i < a.size() && j < b.size();) {
        if (MemberLess(a[i], b[j])) {
            ++i;
        } else if (After(a[i], b[j])) {
            ++j;
        } else {
            common.append(a[i++]);
            ++j;
        }
    }
    return Create(*mSuperset, std::move(common), mPartition);
}

template <class T>
VnPtr<VnType> VnSubsetType<T>::operator|(const VnType& other) const
{
    if (&other == this)
        return Self();
    if (&other == mSuperset.get())
        return mSuperset;
    if (IsIncludedIn(other))
        return VnPtr<VnType>(const_cast<VnType*>(&other));
    if (other.IsIncludedIn(*this))
        return Self();
    if (other.IsSubset())
        return UnionWith(other);
    const VnPtr<VnType> subset = other.AsSubset();
    if (!subset)
        return VnPtr<VnType>(const_cast<VnType*>(&other));
    return UnionWith(*subset);
}

template <class T>
VnPtr<VnType> VnSubsetType<T>::operator&(const VnType& other) const
{
    if (&other == this)
        return Self();
    if (other.IsSubset())
        return IntersectionWith(other);
    // An uncountable type (unbounded, continuous, text, mixed) has no subset form to merge
    // with: its membership test trims the members.
    if (!other.Countable()) {
        QVector<T> kept;
        kept.reserve(mMembers.size());
        for (const T& member : mMembers) {
            if (other.Contains(member))
                kept.append(member);
        }
        if (kept.size() == mMembers.size())
            return Self();
        return Create(*mSuperset, std::move(kept), mPartition);
    }
    const VnPtr<VnType> subset = other.AsSubset();
    if (!subset)
        return Self();
    return IntersectionWith(*subset);
}

template <class T>
bool VnSubsetType<T>::SamePointsAs(const VnType& other) const
{
    const auto* o = dynamic_cast<const VnSubsetType*>(&other);
    if (!o || !ComparableSupersets(*mSuperset, *o->mSuperset))
        return false;
    const int count = Cardinality();
    if (count != o->Cardinality())
        return false;
    for (int i = 0; i < count; ++i) {
        if (!MemberEqual(mMembers[i], o->mMembers[i]))
            return false;
    }
    return true;
}

template <class T>
bool VnSubsetType<T>::FitsIn(const VnType& other) const
{
    const auto* o = dynamic_cast<const VnSubsetType*>(&other);
    if (!o || !ComparableSupersets(*mSuperset, *o->mSuperset))
        return false;
    const QVector<T>& mine = mMembers;
    const QVector<T>& theirs = o->mMembers;
    const int c = mine.size();
    // The other's closing boundary is no element that a run of fixpoints could include.
    const int n = theirs.size() - (mPartition == Fixpoints && o->mPartition != Fixpoints ? 1 : 0);
    if (c < 1)
        return true;
    if (n < 1)
        return false;
    if (MemberLess(mine.first(), theirs.first()) || MemberLess(theirs[n - 1], mine.last()))
        return false;
    int i = 0;
    while (i < n && !MemberEqual(theirs[i], mine.first())) {
        if (MemberLess(mine.first(), theirs[i]))
            return false;
        ++i;
    }
    if (n - i < c)
        return false;
    for (int k = 1; k < c; ++k) {
        if (!MemberEqual(theirs[i + k], mine[k]))
            return false;
    }
    return true;
}

template <class T>
bool VnSubsetType<T>::FitsCoarserIn(const VnType& other) const
{
    const auto* o = dynamic_cast<const VnSubsetType*>(&other);
    if (!o || !ComparableSupersets(*mSuperset, *o->mSuperset))
        return false;
    const int k = Cardinality();
    const int m = o->Cardinality();
    if (k < 1)
        return true;
    if (m < k)
        return false;
    const QVector<T>& theirs = o->mMembers;
    // From both ends inward; each pair found narrows the window of the other's elements.
    int low = 0;
    int high = m - 1;
    int front = 0;
    int back = k - 1;
    for (; front < back; ++front, --back) {
        const int first = Bisect(theirs, low, high, mMembers[front]);
        if (first < 0)
            return false;
        const int last = Bisect(theirs, first, high, mMembers[back]);
        if (last < 0)
            return false;
        low = first + 1;
        high = last - 1;
    }
    return front != back || Bisect(theirs, low, high, mMembers[front]) >= 0;
}

#define VN_SUBSET_SETS(T)                                                         \
    template VnPtr<VnType> VnSubsetType<T>::UnionWith(const VnType&) const;        \
    template VnPtr<VnType> VnSubsetType<T>::IntersectionWith(const VnType&) const; \
    template VnPtr<VnType> VnSubsetType<T>::operator|(const VnType&) const;        \
    template VnPtr<VnType> VnSubsetType<T>::operator&(const VnType&) const;        \
    template bool VnSubsetType<T>::SamePointsAs(const VnType&) const;              \
    template bool VnSubsetType<T>::FitsIn(const VnType&) const;                    \
    template bool VnSubsetType<T>::FitsCoarserIn(const VnType&) const;

VN_SUBSET_SETS(VnEnumeration)
VN_SUBSET_SETS(VnError)
VN_SUBSET_SETS(VnInteger)
VN_SUBSET_SETS(VnLogical)
VN_SUBSET_SETS(VnReal)
VN_SUBSET_SETS(QString)
VN_SUBSET_SETS(VnValue)

#undef VN_SUBSET_SETS
