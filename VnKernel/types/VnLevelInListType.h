#pragma once

#include "types/VnListType.h"

#include <atomic>

class VnElementListType;

// One level of a hierarchical element list: its elements are the groups of that depth in leaf
// order. The level refers to its list without holding it (the list holds its levels); when the
// list goes, the level keeps its own answers and the questions it forwards to the list find
// none.
class VnLevelInListType : public VnListType
{
public:
    // The level levelIndex of list (0 the top groups) with the groups as its elements; the
    // owner is the list's owner when the level is made.
    VnLevelInListType(VnElementListType* list, int levelIndex, VnNamedObject* owner,
                      QVector<VnNamedObject*> groups);
    ~VnLevelInListType() override;

    // The hierarchical list; null once that list has gone.
    VnElementListType* List() const { return mList.load(std::memory_order_acquire); }
    int LevelIndex() const { return mLevelIndex; }

    bool IsElementList() const override { return false; }
    bool IsObjectList() const override { return false; }
    bool IsLevelInList() const override { return true; }
    // Every level but the top one has levels above it.
    bool HasSubLevels() const override { return mLevelIndex != 0; }
    int LevelCount() const override { return mLevelIndex + 1; }
    int MinLevelCount() const override { return mLevelIndex + 1; }
    // The list it belongs to; itself once the list has gone.
    VnPtr<VnType> PrincipalType() const override;
    // Forwarded to the list.
    VnPtr<VnType> LevelAt(int level) override;
    VnPtr<VnType> LevelAt(int level) const override;
    VnPtr<VnType> CreateLevelType(int level) const override;
    // A new level of the same list, index and owner with count null slots inserted at
    // position, or count slots removed from position.
    VnPtr<VnType> CreateEnlarged(int position, int count) const override;
    VnPtr<VnType> CreateDeleted(int position, int count) const override;
    // Written as the reference to the level.
    void InlineTokens(VnTokenlist& tokens) const override;
    // The level token, then in parentheses the level's number (1 the top) and the named type
    // of the list.
    void ReferenceTokens(VnTokenlist& tokens) const override;
    // Tests the list pointer under "mList" without walking the list, which holds the level.
    void CheckPointers(QStringList& path, QStringList& findings) const override;

    const VnNamedObject* ListOwner() const override { return mOwner; }
    VnNamedObject* ListOwner() override { return mOwner; }

private:
    friend class VnElementListType;

    std::atomic<VnElementListType*> mList;
    int32_t mLevelIndex;
    VnNamedObject* mOwner;
};
