#include "model/VnTotals.h"

#include <algorithm>

void VnTotals::AddConsolidation(VnNamedObject* total, const QVector<VnNamedObject*>& members)
{
    mEntries.append(SumEntry{total, members});
}

const VnTotals::SumEntry* VnTotals::FindSumEntry(const VnNamedObject* variable) const
{
    for (const SumEntry& entry : mEntries) {
        if (entry.total == variable)
            return &entry;
    }
    return nullptr;
}

const VnTotals::SumEntry* VnTotals::FindConsolidationOf(const VnNamedObject* member) const
{
    for (const SumEntry& entry : mEntries) {
        if (entry.members.contains(const_cast<VnNamedObject*>(member)))
            return &entry;
    }
    return nullptr;
}

void VnTotals::RemoveObject(const VnNamedObject* object)
{
    VnNamedObject* member = const_cast<VnNamedObject*>(object);
    mEntries.erase(std::remove_if(mEntries.begin(), mEntries.end(),
                                  [object](const SumEntry& entry) { return entry.total == object; }),
                   mEntries.end());
    for (SumEntry& entry : mEntries)
        entry.members.removeAll(member);
}

bool VnTotals::MarkForRecomputation(const VnNamedObject* variable)
{
    for (SumEntry& entry : mEntries) {
        if (entry.total == variable) {
            entry.recompute = true;
            return true;
        }
    }
    return false;
}
