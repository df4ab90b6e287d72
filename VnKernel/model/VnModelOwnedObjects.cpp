#include "model/VnModel.h"

#include "VnNamedObject.h"

void VnModel::AdoptObject(VnNamedObject* object)
{
    if (object && !mOwnedObjects.objects.contains(object))
        mOwnedObjects.objects.append(object);
}

VnModel::OwnedObjects::~OwnedObjects()
{
    // Newest first, as the objects may refer to older ones.
    while (!objects.isEmpty())
        delete objects.takeLast();
}
