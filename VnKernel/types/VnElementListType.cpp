#include "types/VnElementListType.h"

#include "VnNamedObject.h"
#include "model/VnModel.h"
#include "vnserializable.h"
#include "types/VnLevelInListType.h"

#include <QtDebug>

#include <algorithm>
#include <limits>
#include <mutex>

namespace {

// Guards the links between lists and the levels that refer to them. A level may go on any
// thread that held the last value of its type.
std::mutex& LevelLinkLock()
{
    static std::mutex* const lock = new std::mutex;
    return *lock;
}

bool SameElements(const VnListType& a, const VnListType& b)
{
    return a.ElementObjects() == b.ElementObjects();
}

}  // namespace

VnElementListType::VnElementListType(int count, VnNamedObject* owner) : VnListType(count), mOwner(owner) {}

VnElementListType::VnElementListType(QVector<VnNamedObject*> elements, VnNamedObject* owner)
    : VnListType(std::move(elements)), mOwner(owner)
{
}

VnElementListType::~VnElementListType()
{
    // Levels that outlive the list (held by values, or copies made by edits) must not reach it.
    std::lock_guard<std::mutex> guard(LevelLinkLock());
    for (VnLevelInListType* level : mReferringLevels)
        level->mList.store(nullptr, std::memory_order_release);
    mReferringLevels.clear();
}

void VnElementListType::Attach(VnLevelInListType* level)
{
    std::lock_guard<std::mutex> guard(LevelLinkLock());
    mReferringLevels.append(level);
}

void VnElementListType::Detach(VnLevelInListType* level)
{
    std::lock_guard<std::mutex> guard(LevelLinkLock());
    if (VnElementListType* list = level->mList.load(std::memory_order_acquire)) {
        list->mReferringLevels.removeOne(level);
        level->mList.store(nullptr, std::memory_order_release);
    }
}

void VnElementListType::CloseGroup(const OpenGroup& record, int leaf) const
{
    if (record.group)
        record.group->SetGroupRange(*this, record.firstLeaf, leaf - record.firstLeaf);
}

// ---- Hierarchy

int VnElementListType::LevelCount() const
{
    return Cardinality() == 0 ? 0 : mLevels.size() + 1;
}

int VnElementListType::MinLevelCount() const
{
    const int count = Cardinality();
    if (count == 0)
        return 0;
    int result = std::numeric_limits<int>::max();
    for (int i = count - 1; i >= 0 && result > 1; --i) {
        const VnNamedObject* leaf = ElementObjectAt(i);
        if (!leaf) {
            qWarning().noquote() << QStringLiteral("Leaf with zero-based ordinal number %1 is NULL in list \"%2\" with object id %3")
                                        .arg(i)
                                        .arg(mOwner ? mOwner->DebugName() : QString())
                                        .arg(mOwner ? mOwner->ObjectId() : -1);
            result = 1;
            continue;
        }
        result = std::min(result, leaf->Level() + 1);
    }
    return result;
}

VnPtr<VnType> VnElementListType::LevelAt(int level)
{
    if (level >= 0 && level < mLevels.size())
        return VnPtr<VnType>(mLevels[level].get());
    return level == mLevels.size() ? Self() : nullptr;
}

VnPtr<VnType> VnElementListType::LevelAt(int level) const
{
    return const_cast<VnElementListType*>(this)->LevelAt(level);
}

VnPtr<VnType> VnElementListType::CreateLevelType(int level) const
{
    return LevelAt(level);
}

VnPtr<VnType> VnElementListType::CreateEnlarged(int position, int count) const
{
    return new VnElementListType(EnlargedElements(position, count), mOwner);
}

VnPtr<VnType> VnElementListType::CreateDeleted(int position, int count) const
{
    return new VnElementListType(DeletedElements(position, count), mOwner);
}

void VnElementListType::DeleteElements()
{
    // While undo replays, the replayed commands remove unused elements themselves.
    int replaying = -1;  // decided at the first leaf
    for (int i = 0; i < Cardinality(); ++i) {
        if (VnNamedObject* leaf = ElementObjectAt(i)) {
            if (replaying < 0)
                replaying = leaf->Model() && leaf->Model()->IsReplaying() ? 1 : 0;
            if (!replaying)
                leaf->DeleteIfUnused();
            leaf->LeaveList();
        }
    }
}

// ---- Operations of the list classes

VnPtr<VnListType> VnElementListType::Create() const
{
    return new VnElementListType(0, mOwner);
}

void VnElementListType::ClearLevels()
{
    mLevels.clear();
}

void VnElementListType::AppendLevel(const VnPtr<VnLevelInListType>& level)
{
    mLevels.append(level);
}

void VnElementListType::Build()
{
    const int count = Cardinality();
    QVector<QVector<VnNamedObject*>> groups;  // by level
    QVector<OpenGroup> open;                  // by level
    for (int i = 0; i < count; ++i) {
        const VnNamedObject* leaf = ElementObjectAt(i);
        if (!leaf)
            continue;
        const int depth = leaf->Level();
        while (groups.size() < depth) {
            groups.append(QVector<VnNamedObject*>());
            open.append(OpenGroup());
        }
        // The object met at step j is the group of level depth - 1 - j.
        VnNamedObject* object = const_cast<VnNamedObject*>(leaf->Parent());
        for (int k = depth - 1; k >= 0 && object; --k) {
            QVector<VnNamedObject*>& level = groups[k];
            if (level.isEmpty() || level.last() != object) {
                object->SetLevelOrdinal(level.size());
                object->SetLevel(k);
                level.append(object);
            }
            if (open[k].group != object) {
                CloseGroup(open[k], i);
                open[k] = OpenGroup{object, i};
            }
            object = object->Parent();
        }
    }
    // A group runs up to the first leaf of the next group on its level, or to the end.
    for (int k = open.size() - 1; k >= 0; --k)
        CloseGroup(open[k], count);

    QVector<VnPtr<VnLevelInListType>> levels;
    levels.reserve(groups.size());
    for (int k = 0; k < groups.size(); ++k)
        levels.append(VnPtr<VnLevelInListType>(new VnLevelInListType(this, k, mOwner, groups[k])));

    if (VnSerializable::CurrentContext()) {
        // A level with the same groups stays the same object: types already handed out stay
        // valid.
        const int common = std::min(levels.size(), mLevels.size());
        for (int k = 0; k < common; ++k) {
            if (SameElements(*levels[k], *mLevels[k]))
                levels[k] = mLevels[k];
        }
    }
    mLevels = std::move(levels);
}
