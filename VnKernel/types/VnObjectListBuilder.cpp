#include "types/VnObjectListBuilder.h"

#include "VnNamedObject.h"

VnObjectListBuilder::VnObjectListBuilder(VnModel* model) : mModel(model) {}

VnObjectListBuilder::Entry* VnObjectListBuilder::AddEntry(const VnTokenRef& token, VnNamedObject* object,
                                                          int32_t position, int32_t level)
{
    Entry* previous = mEntries.empty() ? nullptr : &mEntries.back();
    mEntries.push_back(Entry{mModel, previous, token, object, position, level});
    Entry* entry = &mEntries.back();
    if (previous && previous->object && object && previous->object->Parent() != object->Parent())
        mMixesParents = true;
    mByObject[object].append(entry);
    if (level >= 0) {
        while (mLevels.size() <= level) {
            mLevels.append(QVector<Entry*>());
            mLevelCursors.append(0);
        }
        mLevels[level].append(entry);
    }
    return entry;
}

void VnObjectListBuilder::Rewind()
{
    mCursor = 0;
    mLevelCursors.fill(0);
}

VnObjectListBuilder::Entry* VnObjectListBuilder::Next()
{
    return mCursor < EntryCount() ? &mEntries[size_t(mCursor++)] : nullptr;
}

VnObjectListBuilder::Entry* VnObjectListBuilder::NextOnLevel(int level)
{
    if (level < 0 || level >= mLevels.size() || mLevelCursors[level] >= mLevels[level].size())
        return nullptr;
    return mLevels[level][mLevelCursors[level]++];
}
