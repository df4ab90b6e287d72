#include "types/VnSubsetType.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace {

void FillMap(QVector<int>& map, int value)
{
    std::fill(map.begin(), map.end(), value);
}

// The map entries of the elements of this subset taken from another type of the same kind.
template <class T>
void MapInto(const VnSubsetType<T>& subset, const VnType& other, QVector<int>& map)
{
    const QVector<T>& members = subset.Members();
    const int count = subset.Cardinality();
    if (const auto* o = dynamic_cast<const VnSubsetType<T>*>(&other)) {
        // Only the other's elements: its closing boundary is no position.
        const auto begin = o->Members().cbegin();
        const auto end = begin + o->Cardinality();
        for (int i = 0; i < count; ++i) {
            const auto found = std::lower_bound(begin, end, members[i], &VnSubsetType<T>::MemberLess);
            if (found != end && VnSubsetType<T>::MemberEqual(*found, members[i]))
                map[i] = static_cast<int>(found - begin);
        }
        return;
    }
    for (int i = 0; i < count; ++i) {
        // Texts have no position in a type that is no subset (the text type refuses the text
        // form of Ordinal).
        if constexpr (std::is_same_v<T, QString>)
            map[i] = -1;
        else
            map[i] = other.Ordinal(members[i]);
    }
}

// Appends the codes first, first + 1, … up to but not including stop (all ordinary).
template <class T>
void AppendRun(QVector<T>& members, int32_t first, int32_t stop)
{
    for (int32_t code = first; code < stop; ++code)
        members.append(T(code));
}

// A grown subset may list at most the members that a numeric type lists.
bool GrowsTooLarge(int size, int count)
{
    return count > VnType::MaxSubsetMembers - size;
}

// The logical codes in their element order.
constexpr std::array<int32_t, 3> kLogicalOrder = {VnLogical::False, VnLogical::True, VnLogical::Error};

int LogicalIndex(int32_t code)
{
    const auto* found = std::find(kLogicalOrder.begin(), kLogicalOrder.end(), code);
    return found == kLogicalOrder.end() ? -1 : static_cast<int>(found - kLogicalOrder.begin());
}

bool CoversLogicals(const QVector<VnLogical>& members)
{
    return members.size() == 3 && members[0].code == kLogicalOrder[0] && members[1].code == kLogicalOrder[1]
           && members[2].code == kLogicalOrder[2];
}

// The members are the element indices 0 … last of the superset without a gap.
bool CoversList(const QVector<VnEnumeration>& members, int64_t last)
{
    return !members.isEmpty() && members.first().code == 0 && members.last().code == last
           && members.size() == last + 1;
}

// Two differences of integer codes are equal when they are the same number; a special code
// must also be equal under the integer rules (equal infinities or errors are not).
bool SameDifference(VnInteger d, VnInteger e)
{
    if (d.code != e.code)
        return false;
    return !d.IsSpecial() || VnInteger::Equal(d, e).code == VnLogical::True;
}

// Real differences match within a relative 1e-6 (at least 1e-6 absolute per operand); an empty
// difference counts as 0. An infinite or NaN difference never matches: its tolerance would be
// infinite too.
bool SameDifference(VnReal d, VnReal e)
{
    const auto unbounded = [](VnReal x) { return x.IsSpecial() && !x.IsEmpty(); };
    if (unbounded(d) || unbounded(e))
        return false;
    return VnReal::ApproxEqual(d, e, 1e-6).code == VnLogical::True;
}

}  // namespace

template <class T>
void VnSubsetType<T>::ElementOrdinalMap(const VnType& other, QVector<int>& map) const
{
    const int count = Cardinality();
    while (map.size() < count)
        map.append(-1);
    map.detach();
    if (CompatibleWith(other)) {
        MapInto(*this, other, map);
        return;
    }
    // Numeric kinds meet on the real side, converted once; a conversion that still does not
    // meet gives no positions.
    if constexpr (std::is_same_v<T, VnInteger>) {
        if (other.Kind() == RealKind) {
            const VnPtr<VnType> converted = WithKindOf(other);
            if (converted && converted->CompatibleWith(other)) {
                converted->ElementOrdinalMap(other, map);
                return;
            }
        }
    } else if constexpr (std::is_same_v<T, VnReal>) {
        if (other.Kind() == IntegerKind || other.Kind() == RealKind) {
            const VnPtr<VnType> converted = other.WithKindOf(*this);
            if (converted && CompatibleWith(*converted)) {
                MapInto(*this, *converted, map);
                return;
            }
        }
    }
    FillMap(map, -1);
}

template <class T>
VnPtr<VnType> VnSubsetType<T>::ExtendAtStart(int count) const
{
    if constexpr (std::is_same_v<T, VnInteger> || std::is_same_v<T, VnEnumeration>
                  || std::is_same_v<T, VnLogical>) {
        if (count == 0)
            return Self();
        if (count < 0 || mMembers.isEmpty() || GrowsTooLarge(mMembers.size(), count))
            return nullptr;
        QVector<T> members;
        members.reserve(mMembers.size() + count);
        const int32_t first = mMembers.first().code;
        if constexpr (std::is_same_v<T, VnLogical>) {
            const int index = LogicalIndex(first);
            if (index < count)
                return nullptr;
            for (int i = index - count; i < index; ++i)
                members.append(VnLogical(kLogicalOrder[i]));
            members += mMembers;
            if (CoversLogicals(members))
                return mSuperset;
        } else {
            // A special first member, or a run that would reach a special code, has no run of
            // values below it that keeps the members ascending and unique.
            const VnInteger start = VnInteger::Subtract(first, count);
            if (VnCode32::IsSpecial(first) || start.IsSpecial())
                return nullptr;
            if constexpr (std::is_same_v<T, VnEnumeration>) {
                if (start.code < 0)
                    return nullptr;
            }
            AppendRun(members, start.code, first);
            members += mMembers;
            if constexpr (std::is_same_v<T, VnEnumeration>) {
                const VnValue last = mSuperset->LastValue();
                if (last && CoversList(members, last->ToEnumeration().code))
                    return mSuperset;
            }
        }
        return new VnSubsetType(mSuperset.get(), std::move(members), Fixpoints, nullptr);
    } else {
        (void)count;
        return nullptr;
    }
}

template <class T>
VnPtr<VnType> VnSubsetType<T>::ExtendAtEnd(int count) const
{
    if constexpr (std::is_same_v<T, VnInteger> || std::is_same_v<T, VnEnumeration>
                  || std::is_same_v<T, VnLogical>) {
        if (count == 0)
            return Self();
        if (count < 0 || mMembers.isEmpty() || GrowsTooLarge(mMembers.size(), count))
            return nullptr;
        QVector<T> members = mMembers;
        members.reserve(mMembers.size() + count);
        const int32_t last = mMembers.last().code;
        if constexpr (std::is_same_v<T, VnLogical>) {
            const int index = LogicalIndex(last);
            if (index < 0 || index + count >= static_cast<int>(kLogicalOrder.size()))
                return nullptr;
            for (int i = index + 1; i <= index + count; ++i)
                members.append(VnLogical(kLogicalOrder[i]));
            if (CoversLogicals(members))
                return mSuperset;
        } else {
            const VnInteger stop = VnInteger::Add(last, count);
            if (VnCode32::IsSpecial(last) || stop.IsSpecial())
                return nullptr;
            int64_t lastElement = 0;
            if constexpr (std::is_same_v<T, VnEnumeration>) {
                // Element indices end at the superset's last element.
                const VnValue lastValue = mSuperset->LastValue();
                lastElement = lastValue ? lastValue->ToEnumeration().code : -1;
                if (lastElement - last < count)
                    return nullptr;
            }
            AppendRun(members, last + 1, stop.code + 1);
            if constexpr (std::is_same_v<T, VnEnumeration>) {
                if (CoversList(members, lastElement))
                    return mSuperset;
            }
        }
        return new VnSubsetType(mSuperset.get(), std::move(members), Fixpoints, nullptr);
    } else {
        (void)count;
        return nullptr;
    }
}

template <class T>
bool VnSubsetType<T>::Equidistant() const
{
    const int count = mMembers.size();
    if (count < 3)
        return true;
    if constexpr (std::is_same_v<T, VnInteger> || std::is_same_v<T, VnEnumeration>) {
        const VnInteger d = VnInteger::Subtract(mMembers[1].code, mMembers[0].code);
        for (int k = count - 2; k >= 1; --k) {
            if (!SameDifference(d, VnInteger::Subtract(mMembers[k + 1].code, mMembers[k].code)))
                return false;
        }
        return true;
    } else if constexpr (std::is_same_v<T, VnReal>) {
        const VnReal d = VnReal::Subtract(mMembers[1], mMembers[0]);
        for (int k = count - 2; k >= 1; --k) {
            if (!SameDifference(d, VnReal::Subtract(mMembers[k + 1], mMembers[k])))
                return false;
        }
        return true;
    } else {
        return false;
    }
}

#define VN_SUBSET_POSITION_MAPS(T)                                                        \
    template void VnSubsetType<T>::ElementOrdinalMap(const VnType&, QVector<int>&) const; \
    template VnPtr<VnType> VnSubsetType<T>::ExtendAtStart(int) const;                     \
    template VnPtr<VnType> VnSubsetType<T>::ExtendAtEnd(int) const;                       \
    template bool VnSubsetType<T>::Equidistant() const;

VN_SUBSET_POSITION_MAPS(VnEnumeration)
VN_SUBSET_POSITION_MAPS(VnError)
VN_SUBSET_POSITION_MAPS(VnInteger)
VN_SUBSET_POSITION_MAPS(VnLogical)
VN_SUBSET_POSITION_MAPS(VnReal)
VN_SUBSET_POSITION_MAPS(QString)
VN_SUBSET_POSITION_MAPS(VnValue)

#undef VN_SUBSET_POSITION_MAPS
