#include "types/VnSubsetType.h"

#include "types/VnSubsetMembers.h"

#include "types/VnListType.h"
#include "types/VnMixedType.h"
#include "types/VnNamedElement.h"
#include "values/VnElement.h"
#include "values/VnScalarValue.h"

#include <cstdint>
#include <type_traits>

namespace {

using Vn::Kernel::EmptyOf;
using Vn::Kernel::InMembers;
using Vn::Kernel::MemberOrEmpty;
using Vn::Kernel::NewScalar;

// The end of the element at a position of a subset of list elements or integers: one before
// the next member (saturating), the member itself when it is the last one of a fixpoint
// subset, otherwise the empty code.
template <class T>
int32_t CodeEnd(const VnSubsetType<T>& subset, int position)
{
    if (!InMembers(subset, position))
        return VnCode32::Empty;
    if (position + 1 < subset.MemberCount())
        return VnInteger::Subtract(VnInteger(subset.Members()[position + 1].code), VnInteger(1)).code;
    return subset.TypeMode() == VnType::Fixpoints ? subset.Members()[position].code : VnCode32::Empty;
}

}  // namespace

template <class T>
void VnSubsetType<T>::EndValueAt(int position, VnEnumeration& value) const
{
    if constexpr (std::is_same_v<T, VnEnumeration>)
        value = VnEnumeration(CodeEnd(*this, position));
    else
        ValueAt(position, value);
}

template <class T>
void VnSubsetType<T>::EndValueAt(int position, VnInteger& value) const
{
    if constexpr (std::is_same_v<T, VnInteger>)
        value = VnInteger(CodeEnd(*this, position));
    else
        ValueAt(position, value);
}

template <class T>
void VnSubsetType<T>::EndValueAt(int position, VnReal& value) const
{
    if constexpr (std::is_same_v<T, VnReal>) {
        // A real element ends where the next one starts.
        if (!InMembers(*this, position))
            value = VnReal::Empty();
        else if (position + 1 < MemberCount())
            value = mMembers[position + 1];
        else
            value = mPartition == Fixpoints ? mMembers[position] : VnReal::Empty();
    } else {
        ValueAt(position, value);
    }
}

template <class T>
VnValue VnSubsetType<T>::EndValueAt(int position) const
{
    if constexpr (std::is_same_v<T, VnValue>) {
        const VnValue member = InMembers(*this, position) ? mMembers[position] : VnValue();
        return VnMixedType::Instance()->CreateValue(member);
    } else {
        // Error, logical and text subsets end each element at its member.
        T end = EmptyOf<T>();
        EndValueAt(position, end);
        return NewScalar<T>(this, end);
    }
}

template <class T>
VnValue VnSubsetType<T>::FirstValue() const
{
    return NewScalar<T>(this, MemberOrEmpty(*this, 0));
}

template <class T>
VnValue VnSubsetType<T>::EndValue() const
{
    return LastValue();
}

template <class T>
VnValue VnSubsetType<T>::EndBound() const
{
    return StopValue();
}

template <class T>
const VnNamedElement* VnSubsetType<T>::ElementPtrAt(int position) const
{
    if constexpr (std::is_same_v<T, VnEnumeration>) {
        if (!InMembers(*this, position))
            return nullptr;
        // Members are indices of the root list, also over a subrange.
        const VnPtr<VnType> root = mSuperset->BaseType();
        const VnListType* list = root ? root->CastToList() : nullptr;
        return list ? list->ElementPtrAt(mMembers[position].code) : nullptr;
    } else {
        return nullptr;
    }
}

template <class T>
VnNamedElement* VnSubsetType<T>::ElementPtrAt(int position)
{
    mMembers.detach();
    // Element objects belong to the model, not to the list: the const form finds the same one.
    return const_cast<VnNamedElement*>(static_cast<const VnSubsetType&>(*this).ElementPtrAt(position));
}

template <class T>
VnEnumeration VnSubsetType<T>::EnumerationAt(int position) const
{
    if constexpr (std::is_same_v<T, VnEnumeration>)
        return MemberOrEmpty(*this, position);
    else if constexpr (std::is_same_v<T, VnError>)
        return VnEnumeration(MemberOrEmpty(*this, position).code == VnCode32::Empty ? VnCode32::Empty
                                                                                    : VnCode32::Error);
    else
        return VnEnumeration(VnCode32::Error);
}

template <class T>
int VnSubsetType<T>::FindElement(const QString& name) const
{
    if constexpr (std::is_same_v<T, VnEnumeration>) {
        const int found = mSuperset->FindElement(name);
        if (found == VnCode32::Error || found == VnCode32::Empty || Contains(VnEnumeration(found)))
            return found;
        return VnCode32::Error;
    } else {
        return VnType::FindElement(name);
    }
}

template <class T>
bool VnSubsetType<T>::HasSubLevels() const
{
    if constexpr (std::is_same_v<T, VnEnumeration>) {
        if (!mSuperset->HasSubLevels())
            return false;
        for (int i = Cardinality() - 1; i >= 0; --i) {
            const VnNamedElement* element = ElementPtrAt(i);
            if (element && element->Level() != 0)
                return true;
        }
        return false;
    } else {
        return VnType::HasSubLevels();
    }
}

#define VN_SUBSET_ENDS(T)                                                               \
    template void VnSubsetType<T>::EndValueAt(int, VnEnumeration&) const;                \
    template void VnSubsetType<T>::EndValueAt(int, VnInteger&) const;                    \
    template void VnSubsetType<T>::EndValueAt(int, VnReal&) const;                       \
    template VnValue VnSubsetType<T>::EndValueAt(int) const;                             \
    template VnValue VnSubsetType<T>::FirstValue() const;                                \
    template VnValue VnSubsetType<T>::EndValue() const;                                  \
    template VnValue VnSubsetType<T>::EndBound() const;                                  \
    template const VnNamedElement* VnSubsetType<T>::ElementPtrAt(int) const;             \
    template VnNamedElement* VnSubsetType<T>::ElementPtrAt(int);                         \
    template VnEnumeration VnSubsetType<T>::EnumerationAt(int) const;                    \
    template int VnSubsetType<T>::FindElement(const QString&) const;                     \
    template bool VnSubsetType<T>::HasSubLevels() const;

VN_SUBSET_ENDS(VnEnumeration)
VN_SUBSET_ENDS(VnError)
VN_SUBSET_ENDS(VnInteger)
VN_SUBSET_ENDS(VnLogical)
VN_SUBSET_ENDS(VnReal)
VN_SUBSET_ENDS(QString)
VN_SUBSET_ENDS(VnValue)

#undef VN_SUBSET_ENDS
