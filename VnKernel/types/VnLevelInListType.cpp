#include "types/VnLevelInListType.h"

#include "types/VnElementListType.h"

VnLevelInListType::VnLevelInListType(VnElementListType* list, int levelIndex, VnNamedObject* owner,
                                     QVector<VnNamedObject*> groups)
    : VnListType(std::move(groups)), mList(list), mLevelIndex(levelIndex), mOwner(owner)
{
    if (list)
        list->Attach(this);
}

VnLevelInListType::~VnLevelInListType()
{
    VnElementListType::Detach(this);
}

VnPtr<VnType> VnLevelInListType::PrincipalType() const
{
    if (VnElementListType* list = List())
        return VnPtr<VnType>(list);
    return Self();
}

VnPtr<VnType> VnLevelInListType::LevelAt(int level)
{
    VnElementListType* list = List();
    return list ? list->LevelAt(level) : nullptr;
}

VnPtr<VnType> VnLevelInListType::LevelAt(int level) const
{
    const VnElementListType* list = List();
    return list ? list->LevelAt(level) : nullptr;
}

VnPtr<VnType> VnLevelInListType::CreateLevelType(int level) const
{
    return LevelAt(level);
}

VnPtr<VnType> VnLevelInListType::CreateEnlarged(int position, int count) const
{
    return new VnLevelInListType(List(), mLevelIndex, mOwner, EnlargedElements(position, count));
}

VnPtr<VnType> VnLevelInListType::CreateDeleted(int position, int count) const
{
    return new VnLevelInListType(List(), mLevelIndex, mOwner, DeletedElements(position, count));
}
