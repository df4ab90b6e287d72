#include "storage/VnObjectIdTable.h"

#include "base/VnException.h"

#include <QCoreApplication>

void VnObjectIdTable::Register(VnSerializable* object, uint32_t id)
{
    if (id > MaxElementId)
        throw VnUserException(QCoreApplication::translate("VnInputStorage", "Element id %1 is too large").arg(id));
    if (id >= uint32_t(mObjects.size()))
        mObjects.resize(int(id) + 1);
    VnSerializable* holder = mObjects[int(id)];
    if (holder && ElementId(holder) != id)
        throw VnUserException(
            QCoreApplication::translate("VnInputStorage", "Element id %1 already in use by another object").arg(id));
    if (id != 0)
        mObjects[int(id)] = object;
    mIds.insert(object, id);
}

VnSerializable* VnObjectIdTable::At(uint32_t id) const
{
    return id < uint32_t(mObjects.size()) ? mObjects[int(id)] : nullptr;
}

uint32_t VnObjectIdTable::ElementId(const VnSerializable* object) const
{
    return mIds.value(object, 0);
}
