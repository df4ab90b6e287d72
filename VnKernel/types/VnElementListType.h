#pragma once

#include "types/VnListType.h"

#include <QVector>

// The list of the elements of a named type that its definition lists by their elements;
// optionally hierarchical. In a hierarchical list the leaves are the elements; a group is a
// named type nested in the list's named type that spans a run of leaves, and level k holds the
// groups of depth k in leaf order. The leaves themselves form the last level.
class VnElementListType : public VnListType
{
public:
    // count null slots; owner is the named type whose definition holds the list.
    VnElementListType(int count, VnNamedObject* owner);
    ~VnElementListType() override;

    // The group now open on a level while the levels are built, and its first leaf.
    struct OpenGroup
    {
        VnNamedObject* group = nullptr;
        int firstLeaf = 0;
    };
    // Ends an open group before leaf: the group spans the leaves from its first leaf up to
    // leaf. Nothing without a group.
    void CloseGroup(const OpenGroup& record, int leaf) const;

    const QVector<VnPtr<VnLevelInListType>>& Levels() const { return mLevels; }

    bool IsElementList() const override { return true; }
    bool IsElementDerivedList() const override { return true; }
    bool IsObjectList() const override { return false; }
    bool HasNamedElements() const override { return true; }
    bool HasSubLevels() const override { return !mLevels.isEmpty(); }
    VnNamedObject* TypeOwner() override { return mOwner; }
    const VnNamedObject* TypeOwner() const override { return mOwner; }
    const VnElementListType* CastToElementDerivedList() const override { return this; }

    // 0 for an empty list, else the stored levels and the leaves.
    int LevelCount() const override;
    // The smallest leaf level + 1; 0 for an empty list. A null leaf is reported and counts
    // as level 0.
    int MinLevelCount() const override;
    // Level k below the stored levels, the list itself for k equal to their number, else null.
    VnPtr<VnType> LevelAt(int level) override;
    VnPtr<VnType> LevelAt(int level) const override;
    VnPtr<VnType> CreateLevelType(int level) const override;
    // A new element list (without levels, same owner) with count null slots inserted at
    // position, or count slots removed from position.
    VnPtr<VnType> CreateEnlarged(int position, int count) const override;
    VnPtr<VnType> CreateDeleted(int position, int count) const override;
    // Asks each leaf that nothing uses any more to go, and each leaf to leave the list.
    void DeleteElements() override;

    VnPtr<VnListType> Create() const override;
    void ClearLevels() override;
    void AppendLevel(const VnPtr<VnLevelInListType>& level) override;
    void Build() override;
    // Walks each level under "mLevels[k]".
    void CheckPointers(QStringList& path, QStringList& findings) const override;
    const VnNamedObject* ListOwner() const override { return mOwner; }
    VnNamedObject* ListOwner() override { return mOwner; }

protected:
    VnElementListType(QVector<VnNamedObject*> elements, VnNamedObject* owner);

private:
    friend class VnLevelInListType;

    // The levels that name this list as theirs (also those no longer in the level vector); they
    // lose their reference to it when it goes. Guarded by one process-wide lock.
    void Attach(VnLevelInListType* level);
    // Forgets the level in the list it still refers to, if any.
    static void Detach(VnLevelInListType* level);

    QVector<VnPtr<VnLevelInListType>> mLevels;
    VnNamedObject* mOwner;
    QVector<VnLevelInListType*> mReferringLevels;
};
