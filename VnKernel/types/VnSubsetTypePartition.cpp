#include "types/VnSubsetType.h"

#include "units/VnUnit.h"

#include <utility>

namespace {

// Special values combine by the integer rules; the halving truncates toward zero and keeps
// infinities.
VnInteger Midpoint(VnInteger a, VnInteger b)
{
    return VnInteger::Divide(VnInteger::Add(a, b), 2);
}

VnReal Midpoint(VnReal a, VnReal b)
{
    return VnReal::Add(a, b).value / 2;
}

}  // namespace

template <class T>
VnPtr<VnType> VnSubsetType<T>::AsMidpoints() const
{
    if constexpr (std::is_same_v<T, VnInteger> || std::is_same_v<T, VnReal>) {
        const int n = mMembers.size();
        if (n < 2)
            return Self();
        // The last member stays: in a boundary partition it still closes the last interval.
        QVector<T> middles(n);
        for (int i = 1; i < n; ++i)
            middles[i - 1] = Midpoint(mMembers[i - 1], mMembers[i]);
        middles[n - 1] = mMembers[n - 1];
        return new VnSubsetType(mSuperset.get(), std::move(middles), mPartition, nullptr);
    } else {
        return Self();
    }
}

template <class T>
VnPtr<VnType> VnSubsetType<T>::AsOrdinalType() const
{
    if constexpr (std::is_same_v<T, VnReal>) {
        const VnPtr<VnType> parent = mSuperset->ParentType();
        const VnConstPtr<VnUnit> unit = parent ? parent->Unit() : VnConstPtr<VnUnit>();
        if (!unit || !unit->IsPointUnit())
            return Self();
        const VnPtr<VnType> relative = mSuperset->AsOrdinalType();
        return new VnSubsetType(relative.get(), mMembers, mPartition, nullptr);
    } else {
        return Self();
    }
}

#define VN_SUBSET_PARTITION(T)                                      \
    template VnPtr<VnType> VnSubsetType<T>::AsMidpoints() const;    \
    template VnPtr<VnType> VnSubsetType<T>::AsOrdinalType() const;

VN_SUBSET_PARTITION(VnEnumeration)
VN_SUBSET_PARTITION(VnError)
VN_SUBSET_PARTITION(VnInteger)
VN_SUBSET_PARTITION(VnLogical)
VN_SUBSET_PARTITION(VnReal)
VN_SUBSET_PARTITION(QString)
VN_SUBSET_PARTITION(VnValue)

#undef VN_SUBSET_PARTITION
