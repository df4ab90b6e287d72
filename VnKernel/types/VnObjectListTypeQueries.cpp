#include "types/VnObjectListType.h"

#include "VnNamedObject.h"
#include "types/VnLevelInListType.h"

const VnNamedObject* VnObjectListType::AncestorObject() const
{
    const QVector<VnPtr<VnLevelInListType>>& levels = Levels();
    if (!levels.isEmpty()) {
        const VnNamedObject* group = levels.first()->ElementObjectAt(0);
        return group ? group->Parent() : nullptr;
    }
    if (const VnNamedObject* first = ElementObjectAt(0))
        return first->Parent();
    return ListOwner();
}

VnNamedObject* VnObjectListType::TypeObjectIn(const VnModel*) const
{
    return const_cast<VnNamedObject*>(AncestorObject());
}
