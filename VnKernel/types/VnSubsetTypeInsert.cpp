#include "types/VnSubsetType.h"

#include "values/VnElement.h"

#include <QString>

#include <type_traits>

namespace {

// Whether v goes before member m. Reals use the members' total order, which keeps the empty
// real before every number and the error real after every number whatever the insertion
// order; mixed values count as before m unless m <= v, so a value that does not compare with
// m goes before it.
template <class T>
bool Below(const T& v, const T& m)
{
    if constexpr (std::is_same_v<T, VnValue>)
        return !(m <= v);
    else
        return VnSubsetType<T>::MemberLess(v, m);
}

template <class T>
bool SameMember(const T& v, const T& m)
{
    if constexpr (std::is_same_v<T, VnValue>)
        return v == m;
    else
        return VnSubsetType<T>::MemberEqual(v, m);
}

// Inserts v into the ascending members unless it is one already. The closing boundary of the
// boundary partitions is searched like any member.
template <class T>
void AddMember(QVector<T>& members, const T& v)
{
    int low = 0;
    int high = members.size() - 1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        if (Below(v, members[middle]))
            high = middle - 1;
        else if (SameMember(v, members[middle]))
            return;
        else
            low = middle + 1;
    }
    members.insert(low, v);
}

}  // namespace

template <class T>
void VnSubsetType<T>::Insert(const VnValue::RElement& element)
{
    if constexpr (std::is_same_v<T, VnEnumeration>)
        AddMember(mMembers, element.ToEnumeration());
    else if constexpr (std::is_same_v<T, VnError>)
        AddMember(mMembers, element.ToError());
    else if constexpr (std::is_same_v<T, VnInteger>)
        AddMember(mMembers, element.ToInteger());
    else if constexpr (std::is_same_v<T, VnLogical>)
        AddMember(mMembers, element.ToLogical());
    else if constexpr (std::is_same_v<T, VnReal>)
        AddMember(mMembers, element.ToReal());
    else if constexpr (std::is_same_v<T, QString>)
        AddMember(mMembers, element.Text());
}

template <class T>
void VnSubsetType<T>::Insert(VnEnumeration value)
{
    if constexpr (std::is_same_v<T, VnEnumeration>)
        AddMember(mMembers, value);
}

template <class T>
void VnSubsetType<T>::Insert(const QString& value)
{
    if constexpr (std::is_same_v<T, QString>)
        AddMember(mMembers, value);
}

template <class T>
void VnSubsetType<T>::Insert(VnLogical value)
{
    if constexpr (std::is_same_v<T, VnLogical>)
        AddMember(mMembers, value);
}

template <class T>
void VnSubsetType<T>::Insert(VnReal value)
{
    if constexpr (std::is_same_v<T, VnReal>)
        AddMember(mMembers, value);
}

template <class T>
void VnSubsetType<T>::Insert(VnInteger value)
{
    if constexpr (std::is_same_v<T, VnInteger>)
        AddMember(mMembers, value);
    else if constexpr (std::is_same_v<T, VnReal>)
        AddMember(mMembers, VnReal::FromInteger(value));
}

template <class T>
void VnSubsetType<T>::Insert(const VnValue& value)
{
    // A null handle reads as the empty value of the kind.
    if constexpr (std::is_same_v<T, VnEnumeration>)
        AddMember(mMembers, value ? value->ToEnumeration() : VnEnumeration());
    else if constexpr (std::is_same_v<T, VnError>)
        AddMember(mMembers, value ? value->ToError() : VnError());
    else if constexpr (std::is_same_v<T, VnInteger>)
        AddMember(mMembers, VnValue::ToInteger(value));
    else if constexpr (std::is_same_v<T, VnLogical>)
        AddMember(mMembers, value ? value->ToLogical() : VnLogical());
    else if constexpr (std::is_same_v<T, VnReal>)
        AddMember(mMembers, VnValue::ToReal(value));
    else if constexpr (std::is_same_v<T, QString>)
        AddMember(mMembers, VnValue::Text(value));
    else
        AddMember(mMembers, value);
}

#define VN_SUBSET_INSERT(T)                                                  \
    template void VnSubsetType<T>::Insert(const VnValue::RElement&);         \
    template void VnSubsetType<T>::Insert(VnEnumeration);                    \
    template void VnSubsetType<T>::Insert(const QString&);                   \
    template void VnSubsetType<T>::Insert(VnLogical);                        \
    template void VnSubsetType<T>::Insert(VnReal);                           \
    template void VnSubsetType<T>::Insert(VnInteger);                        \
    template void VnSubsetType<T>::Insert(const VnValue&);

VN_SUBSET_INSERT(VnEnumeration)
VN_SUBSET_INSERT(VnError)
VN_SUBSET_INSERT(VnInteger)
VN_SUBSET_INSERT(VnLogical)
VN_SUBSET_INSERT(VnReal)
VN_SUBSET_INSERT(QString)
VN_SUBSET_INSERT(VnValue)

#undef VN_SUBSET_INSERT
