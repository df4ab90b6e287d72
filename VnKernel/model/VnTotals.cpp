#include "model/VnTotals.h"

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
