#pragma once

#include <QVector>

class VnNamedObject;

// The consolidations of a model: each sums a set of member variables into a total variable.
// Objects are not owned.
class VnTotals
{
public:
    struct SumEntry {
        VnNamedObject* total;
        QVector<VnNamedObject*> members;
        // Set when the total must be computed again.
        bool recompute = false;
    };

    void AddConsolidation(VnNamedObject* total, const QVector<VnNamedObject*>& members);
    // The consolidation whose total the variable holds; null when none.
    const SumEntry* FindSumEntry(const VnNamedObject* variable) const;
    // The consolidation that sums the variable; null when none.
    const SumEntry* FindConsolidationOf(const VnNamedObject* member) const;
    // Drops the consolidations whose total the object is and takes it out of the members of
    // the others.
    void RemoveObject(const VnNamedObject* object);
    // Marks the consolidation whose total the variable holds for recomputation; false when
    // there is none.
    bool MarkForRecomputation(const VnNamedObject* variable);

private:
    QVector<SumEntry> mEntries;
};
