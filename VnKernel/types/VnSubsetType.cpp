#include "types/VnSubsetType.h"

#include "types/VnIntegerType.h"
#include "values/VnScalarValue.h"

#include <QDomElement>

#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>

template <class T>
bool VnSubsetType<T>::LeavesOut(const T& member)
{
    if constexpr (std::is_same_v<T, VnEnumeration> || std::is_same_v<T, VnInteger>)
        return member.IsEmpty() || member.IsError();
    else if constexpr (std::is_same_v<T, VnLogical>)
        return member.IsEmpty();
    else if constexpr (std::is_same_v<T, VnReal>)
        return VnReal::IsNaN(member.value);
    else
        return false;
}

template <class T>
bool VnSubsetType<T>::MemberLess(const T& a, const T& b)
{
    if constexpr (std::is_same_v<T, VnReal>)
        return VnReal::TotalLess(a, b);
    else if constexpr (std::is_same_v<T, QString> || std::is_same_v<T, VnValue>)
        return a < b;
    else
        return a.code < b.code;
}

template <class T>
bool VnSubsetType<T>::MemberEqual(const T& a, const T& b)
{
    if constexpr (std::is_same_v<T, VnReal>) {
        if (VnReal::IsNaN(a.value) || VnReal::IsNaN(b.value))
            return (VnReal::Bits(a.value) >> 48) == (VnReal::Bits(b.value) >> 48);
        return a.value == b.value;
    } else if constexpr (std::is_same_v<T, QString> || std::is_same_v<T, VnValue>) {
        return a == b;
    } else {
        return a.code == b.code;
    }
}

template <class T>
VnSubsetType<T>::VnSubsetType(const VnType* superset, QVector<T> members, int partition, VnNamedObject* namedBy)
    : mSuperset(const_cast<VnType*>(superset)),
      mMembers(std::move(members)),
      mPartition(partition == 0 ? Fixpoints : partition),
      mNamedBy(namedBy)
{
}

template <class T>
VnSubsetType<T>::VnSubsetType(const VnType* superset, const T* first, const T* last, int partition,
                              VnNamedObject* namedBy)
    : mSuperset(const_cast<VnType*>(superset)), mPartition(partition == 0 ? Fixpoints : partition), mNamedBy(namedBy)
{
    mMembers.reserve(static_cast<int>(last - first));
    std::copy(first, last, std::back_inserter(mMembers));
}

template <class T>
VnSubsetType<T>::VnSubsetType(const VnType* superset, VnNamedObject* namedBy)
    : mSuperset(const_cast<VnType*>(superset)), mPartition(Fixpoints), mNamedBy(namedBy)
{
}

template <class T>
VnSubsetType<T>::VnSubsetType(QVector<T> members, const VnType* superset, int partition)
    : VnSubsetType(superset, std::move(members), partition, nullptr)
{
    mMembers.erase(std::remove_if(mMembers.begin(), mMembers.end(), &LeavesOut), mMembers.end());
    std::sort(mMembers.begin(), mMembers.end(), &MemberLess);
    mMembers.erase(std::unique(mMembers.begin(), mMembers.end(),
                               [](const T& a, const T& b) { return !MemberLess(a, b) && !MemberLess(b, a); }),
                   mMembers.end());
}

template <class T>
VnSubsetType<T>::~VnSubsetType() = default;

template <class T>
int VnSubsetType<T>::Cardinality() const
{
    // Bit 0 marks the boundary partitions.
    const int count = mMembers.size();
    return count == 0 ? 0 : count - (mPartition & 1);
}

template <class T>
bool VnSubsetType<T>::Constrained() const
{
    const VnPtr<VnType> unbounded = UnboundedType();
    return !unbounded || !HasSameElements(*unbounded);
}

template <class T>
QDomElement VnSubsetType<T>::AsDomElement(QDomDocument& document, const VnValue::RElement& element) const
{
    return mSuperset->AsDomElement(document, element);
}

template <class T>
const VnListType* VnSubsetType<T>::AncestorPtr() const
{
    if constexpr (std::is_same_v<T, VnEnumeration>)
        return static_cast<const VnType&>(*mSuperset).AncestorPtr();
    else
        return VnType::AncestorPtr();
}

template <class T>
VnListType* VnSubsetType<T>::AncestorPtr()
{
    if constexpr (std::is_same_v<T, VnEnumeration>)
        return mSuperset->AncestorPtr();
    else
        return VnType::AncestorPtr();
}

template <class T>
VnPtr<VnType> VnSubsetType<T>::WithOwner(VnNamedObject* owner) const
{
    // Only the sole holder may write: no other thread can see the subset yet.
    if (ReferenceCount() < 2 || mNamedBy == owner) {
        const_cast<VnSubsetType*>(this)->mNamedBy = owner;
        return Self();
    }
    return new VnSubsetType(mSuperset.get(), mMembers, mPartition, owner);
}

template <class T>
VnPtr<VnType> VnSubsetType<T>::WithSuperset(const VnType& superset) const
{
    if (&superset == mSuperset.get())
        return Self();
    if constexpr (std::is_same_v<T, VnEnumeration>) {
        if (superset.Kind() == IntegerKind) {
            // Each member's ordinal within this subset; a closing boundary continues the run.
            QVector<VnInteger> ordinals(mMembers.size());
            for (int i = 0; i < ordinals.size(); ++i)
                ordinals[i] = i;
            return new VnSubsetType<VnInteger>(VnIntegerType::Instance(), std::move(ordinals), mPartition, nullptr);
        }
    }
    return new VnSubsetType(&superset, mMembers, mPartition, nullptr);
}

template <class T>
VnPtr<VnType> VnSubsetType<T>::WithPartition(int partition) const
{
    if (partition == mPartition)
        return Self();
    return new VnSubsetType(mSuperset.get(), mMembers, partition, nullptr);
}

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
bool VnSubsetType<T>::IsEqual(const VnType& other, bool, bool ignoreOwner) const
{
    const auto* o = dynamic_cast<const VnSubsetType<T>*>(&other);
    if (!o)
        return false;
    if (this == o)
        return true;
    if (!VnType::IsSameType(mSuperset.get(), o->mSuperset.get()) && !mSuperset->CompatibleWith(*o->mSuperset))
        return false;
    if (mMembers.size() != o->mMembers.size()
        || !std::equal(mMembers.begin(), mMembers.end(), o->mMembers.begin(), &MemberEqual))
        return false;
    return mPartition == o->mPartition && (ignoreOwner || mNamedBy == o->mNamedBy);
}

template <class T>
bool VnSubsetType<T>::IsLess(const VnType& other) const
{
    const auto* o = dynamic_cast<const VnSubsetType<T>*>(&other);
    if (!o)
        return std::less<const VnType*>()(this, &other);
    if (mSuperset.get() != o->mSuperset.get())
        return std::less<const VnType*>()(mSuperset.get(), o->mSuperset.get());
    if (mMembers.size() != o->mMembers.size())
        return mMembers.size() < o->mMembers.size();
    for (int i = 0; i < mMembers.size(); ++i) {
        if (MemberLess(mMembers[i], o->mMembers[i]))
            return true;
        if (MemberLess(o->mMembers[i], mMembers[i]))
            return false;
    }
    return mPartition < o->mPartition;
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
const VnSubsetType<VnReal>* VnSubsetType<T>::CastToRealSubset() const
{
    if constexpr (std::is_same_v<T, VnReal>)
        return this;
    else
        return VnType::CastToRealSubset();
}

template <class T>
const VnSubsetType<VnInteger>* VnSubsetType<T>::CastToIntegerSubset() const
{
    if constexpr (std::is_same_v<T, VnInteger>)
        return this;
    else
        return VnType::CastToIntegerSubset();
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

template <class T>
const VnSubsetType<VnEnumeration>* VnSubsetType<T>::CastToListSubset() const
{
    if constexpr (std::is_same_v<T, VnEnumeration>)
        return this;
    else
        return VnType::CastToListSubset();
}

// ---- Operations this type does not support

template <class T>
QString VnSubsetType<T>::ValueText(const VnValue&, const DisplayContext&) const
{
    RaiseNeverCalled(__LINE__, "ValueText", "VnValue");
}

template <class T>
VnPtr<VnType> VnSubsetType<T>::CreateSubrange(const VnValue&, const VnValue&, bool) const
{
    RaiseNeverCalled(__LINE__, "CreateSubrange", "VnValue, VnValue, bool");
}

template <class T>
VnPtr<VnType> VnSubsetType<T>::ToCompatible(const VnType&) const
{
    RaiseNeverCalled(__LINE__, "ToCompatible", "VnType");
}

template <class T>
VnReal VnSubsetType<T>::RealOrdinalEx(const VnValue&) const
{
    RaiseNeverCalled(__LINE__, "RealOrdinalEx", "VnValue");
}

template <class T>
VnReal VnSubsetType<T>::RealOrdinalEx(const VnValue::RElement&) const
{
    RaiseNeverCalled(__LINE__, "RealOrdinalEx", "VnValueElement");
}

template <class T>
VnValue VnSubsetType<T>::CreateValue(const VnType&, const VnValue&) const
{
    RaiseNeverCalled(__LINE__, "CreateValue", "VnType, VnValue");
}

template <class T>
bool VnSubsetType<T>::HasRegularSteps() const
{
    RaiseNeverCalled(__LINE__, "HasRegularSteps");
}

template class VnSubsetType<VnEnumeration>;
template class VnSubsetType<VnError>;
template class VnSubsetType<VnInteger>;
template class VnSubsetType<VnLogical>;
template class VnSubsetType<VnReal>;
template class VnSubsetType<QString>;
template class VnSubsetType<VnValue>;
