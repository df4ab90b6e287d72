#include "types/VnSubsetType.h"

#include "VnNamedObject.h"
#include "base/VnException.h"
#include "types/VnListSubrangeType.h"
#include "types/VnListType.h"

#include <algorithm>
#include <type_traits>
#include <utility>

template <class T>
VnPtr<VnType> VnSubsetType<T>::CreateSubrange(const VnValue& first, const VnValue& last) const
{
    const int from = Ordinal(first);
    const int to = Ordinal(last);
    if (from >= 0 && to >= from && to < mMembers.size())
        return Create(*mSuperset, mMembers.constData() + from, static_cast<uint32_t>(to - from + 1), mPartition);
    return new VnSubsetType(mSuperset.get(), nullptr);
}

template <class T>
VnPtr<VnType> VnSubsetType<T>::CreateSubrange(int position, int count) const
{
    const int from = std::clamp(position, 0, mMembers.size());
    const int taken = std::clamp(count, 0, mMembers.size() - from);
    return Create(*mSuperset, mMembers.constData() + from, static_cast<uint32_t>(taken), mPartition);
}

template <class T>
VnPtr<VnType> VnSubsetType<T>::CreateSubrange(const VnValue& lower, const VnValue& upper, const VnValue& step,
                                              int mode) const
{
    return mSuperset->CreateSubrange(lower, upper, step, mode);
}

template <class T>
VnPtr<VnType> VnSubsetType<T>::CreateSubset(const QVector<int>& positions) const
{
    QVector<T> members;
    members.reserve(positions.size());
    for (const int position : positions) {
        if (position < 0 || position >= mMembers.size())
            throw VnSystemException(
                __LINE__, VnSubsetTypeSourceFile,
                VnSystemException::ClassMethodText(*this, "CreateSubset",
                                                   QStringLiteral("position %1 is outside the members").arg(position)));
        members.append(mMembers[position]);
    }
    // Members stay values of the kind (for list elements: indices of the root list), whatever
    // the depth of subsets.
    return new VnSubsetType(this, std::move(members), mPartition, nullptr);
}

template <class T>
VnPtr<VnType> VnSubsetType<T>::CreateSubset() const
{
    return mSuperset->CreateSubset();
}

template <class T>
VnPtr<VnType> VnSubsetType<T>::CreateLevelType(int level) const
{
    if constexpr (!std::is_same_v<T, VnEnumeration>) {
        return nullptr;
    } else {
        // Members index the root list, which also knows the levels.
        const VnPtr<VnType> root = BaseType();
        const VnPtr<VnType> levelType = root->LevelAt(level);
        if (!levelType)
            return nullptr;
        // The list's own level.
        if (!levelType->IsLevelInList())
            return Self();
        const VnListType* list = root->CastToList();
        const VnListType* target = levelType->CastToList();
        QVector<VnEnumeration> collected;
        bool consecutive = true;
        for (int i = 0; i < Cardinality(); ++i) {
            const VnNamedObject* object = list->ElementObjectAt(mMembers[i].code);
            if (!object || object->Level() < level)
                continue;
            for (int up = object->Level() - level; up > 0 && object; --up)
                object = object->Parent();
            if (!object)
                continue;
            // A group knows its position on its level; one that the level does not hold there
            // is looked for, and skipped when the level lacks it.
            int ordinal = object->LevelOrdinal();
            if (target->ElementObjectAt(ordinal) != object)
                ordinal = target->ElementObjects().indexOf(const_cast<VnNamedObject*>(object));
            if (ordinal < 0)
                continue;
            if (!collected.isEmpty()) {
                if (collected.last().code == ordinal)
                    continue;
                if (collected.last().code + 1 != ordinal)
                    consecutive = false;
            }
            collected.append(VnEnumeration(ordinal));
        }
        if (!collected.isEmpty() && consecutive)
            return new VnListSubrangeType(target, collected.first().code, collected.size(), nullptr);
        return new VnSubsetType<VnEnumeration>(target, std::move(collected), Fixpoints, nullptr);
    }
}

#define VN_SUBSET_DERIVATIONS(T)                                                                                \
    template VnPtr<VnType> VnSubsetType<T>::CreateSubrange(const VnValue&, const VnValue&) const;               \
    template VnPtr<VnType> VnSubsetType<T>::CreateSubrange(int, int) const;                                     \
    template VnPtr<VnType> VnSubsetType<T>::CreateSubrange(const VnValue&, const VnValue&, const VnValue&, int) \
        const;                                                                                                  \
    template VnPtr<VnType> VnSubsetType<T>::CreateSubset(const QVector<int>&) const;                            \
    template VnPtr<VnType> VnSubsetType<T>::CreateSubset() const;                                               \
    template VnPtr<VnType> VnSubsetType<T>::CreateLevelType(int) const;

VN_SUBSET_DERIVATIONS(VnEnumeration)
VN_SUBSET_DERIVATIONS(VnError)
VN_SUBSET_DERIVATIONS(VnInteger)
VN_SUBSET_DERIVATIONS(VnLogical)
VN_SUBSET_DERIVATIONS(VnReal)
VN_SUBSET_DERIVATIONS(QString)
VN_SUBSET_DERIVATIONS(VnValue)

#undef VN_SUBSET_DERIVATIONS
