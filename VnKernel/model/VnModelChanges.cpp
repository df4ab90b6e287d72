#include "model/VnModel.h"

#include "VnNamedObject.h"

void VnModel::MarkChanged(VnNamedObject* object)
{
    RecordChangedObject(object);
    if (object->HasDefinition())
        object->SetFlag(VnNamedObject::DefinitionPending, true);
}
