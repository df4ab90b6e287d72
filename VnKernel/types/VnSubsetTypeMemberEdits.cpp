#include "types/VnSubsetType.h"

#include "types/VnMixedType.h"
#include "values/VnValueElementVector.h"

#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

// Only subset types edit their members by position.
VnPtr<VnType> VnType::RemoveMembers(int32_t, int32_t, QByteArray&) const { return nullptr; }
VnPtr<VnType> VnType::InsertMembers(int32_t, uint32_t, const QByteArray&) const { return nullptr; }

namespace {

// What an inserted member holds until the caller fills it.
template <class T>
T EmptyMember()
{
    if constexpr (std::is_same_v<T, VnValue>)
        return VnMixedType::EmptyValue();
    else
        return VnElementTraits<T>::Empty();
}

using IndexBuffer = VnValueElementVector::Elements<VnEnumeration>;

}  // namespace

template <class T>
VnPtr<VnType> VnSubsetType<T>::RemoveMembers(int32_t position, int32_t count, QByteArray& bytes) const
{
    const int from = std::clamp(position, 0, mMembers.size());
    const int removed = std::clamp(count, 0, mMembers.size() - from);
    if constexpr (std::is_same_v<T, VnEnumeration>)
        bytes = IndexBuffer(mMembers.constData() + from, static_cast<uint32_t>(removed)).ToBytes();
    QVector<T> members = mMembers;
    members.remove(from, removed);
    return new VnSubsetType(mSuperset.get(), std::move(members), mPartition, nullptr);
}

template <class T>
VnPtr<VnType> VnSubsetType<T>::InsertMembers(int32_t position, uint32_t count, const QByteArray& bytes) const
{
    const int at = std::clamp(position, 0, mMembers.size());
    // A vector holds at most the int range.
    const int inserted =
        static_cast<int>(std::min<uint32_t>(count, static_cast<uint32_t>(std::numeric_limits<int>::max() - mMembers.size())));
    QVector<T> members = mMembers;
    members.insert(at, inserted, EmptyMember<T>());
    if constexpr (std::is_same_v<T, VnEnumeration>) {
        if (!bytes.isEmpty()) {
            // The bytes of a removal put its members back; entries beyond the inserted ones are
            // not read.
            IndexBuffer buffer(0);
            buffer.FromBytes(bytes);
            const int filled = static_cast<int>(std::min<uint32_t>(buffer.Count(), static_cast<uint32_t>(inserted)));
            for (int i = 0; i < filled; ++i)
                members[at + i] = buffer.At(static_cast<uint32_t>(i));
        }
    }
    return new VnSubsetType(mSuperset.get(), std::move(members), mPartition, nullptr);
}

#define VN_SUBSET_MEMBER_EDITS(T)                                                                   \
    template VnPtr<VnType> VnSubsetType<T>::RemoveMembers(int32_t, int32_t, QByteArray&) const;     \
    template VnPtr<VnType> VnSubsetType<T>::InsertMembers(int32_t, uint32_t, const QByteArray&) const;

VN_SUBSET_MEMBER_EDITS(VnEnumeration)
VN_SUBSET_MEMBER_EDITS(VnError)
VN_SUBSET_MEMBER_EDITS(VnInteger)
VN_SUBSET_MEMBER_EDITS(VnLogical)
VN_SUBSET_MEMBER_EDITS(VnReal)
VN_SUBSET_MEMBER_EDITS(QString)
VN_SUBSET_MEMBER_EDITS(VnValue)

#undef VN_SUBSET_MEMBER_EDITS
