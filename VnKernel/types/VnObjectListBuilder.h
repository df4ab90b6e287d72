#pragma once

#include "tokens/VnTokenRef.h"

#include <QHash>
#include <QVector>

#include <cstdint>
#include <deque>

class VnModel;
class VnNamedObject;

// The objects of an object list as its compiler reads them: one entry per object read, held in
// reading order, per object and per level. The compiler's passes walk them from the start.
class VnObjectListBuilder
{
public:
    struct Entry {
        VnModel* model = nullptr;
        // The entry read before this one; null for the first.
        Entry* previous = nullptr;
        VnTokenRef token;
        VnNamedObject* object = nullptr;
        int32_t position = 0;
        int32_t level = 0;
    };

    explicit VnObjectListBuilder(VnModel* model);
    VnObjectListBuilder(const VnObjectListBuilder&) = delete;
    VnObjectListBuilder& operator=(const VnObjectListBuilder&) = delete;

    // Adds the entry of an object read at position on level (0 or more); notes that the list
    // mixes parents when the object's parent is not that of the object read before.
    Entry* AddEntry(const VnTokenRef& token, VnNamedObject* object, int32_t position, int32_t level);
    int EntryCount() const { return static_cast<int>(mEntries.size()); }
    // The entries of an object, in reading order.
    QVector<Entry*> EntriesOf(const VnNamedObject* object) const { return mByObject.value(object); }
    int LevelCount() const { return mLevels.size(); }
    // The entries of a level, in reading order; empty beyond the levels.
    QVector<Entry*> LevelEntries(int level) const { return mLevels.value(level); }
    bool MixesParents() const { return mMixesParents; }

    // Before each pass: back to the first entry and to the head of every level.
    void Rewind();
    // The entry at the cursor, which then moves on; null once every entry was taken.
    Entry* Next();
    Entry* NextOnLevel(int level);

private:
    VnModel* mModel;
    // Entries never move once made: they are linked by address.
    std::deque<Entry> mEntries;
    QHash<const VnNamedObject*, QVector<Entry*>> mByObject;
    QVector<QVector<Entry*>> mLevels;
    bool mMixesParents = false;
    int mCursor = 0;
    QVector<int> mLevelCursors;
};
