#include "types/VnObjectListType.h"

#include "VnNamedObject.h"
#include "types/VnLevelInListType.h"

VnObjectListType::VnObjectListType(int count, VnNamedObject* owner) : VnElementListType(count, owner) {}

VnObjectListType::~VnObjectListType() = default;

void VnObjectListType::DeleteElements()
{
    // Leaving clears the object's slot, so the slots are read afresh each time.
    for (int i = Cardinality() - 1; i >= 0; --i) {
        if (VnNamedObject* object = ElementObjectAt(i))
            object->LeaveList();
    }
    // A copy: the level vector must not change under the walk.
    const QVector<VnPtr<VnLevelInListType>> levels = Levels();
    for (int k = levels.size() - 1; k >= 0; --k) {
        for (int g = levels[k]->Cardinality() - 1; g >= 0; --g) {
            if (VnNamedObject* group = levels[k]->ElementObjectAt(g))
                group->LeaveList();
        }
    }
}

VnPtr<VnListType> VnObjectListType::Create() const
{
    return new VnObjectListType(0, const_cast<VnNamedObject*>(ListOwner()));
}
