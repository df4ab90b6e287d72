#include "model/VnModel.h"

#include "VnNamedObject.h"

uint32_t VnModel::RegisterObjectId()
{
    return ++mLastObjectId;
}

void VnModel::RegisterPredefinedObject(VnNamedObject* object)
{
    mPredefinedObjects.insert(qMakePair(object->Kind(), object->PredefinedId()), object);
}

void VnModel::UnregisterPredefinedObject(const VnNamedObject* object)
{
    const auto key = qMakePair(object->Kind(), object->PredefinedId());
    // Another object may have taken the entry since.
    if (mPredefinedObjects.value(key) == object)
        mPredefinedObjects.remove(key);
}

VnNamedObject* VnModel::PredefinedObject(int kind, int32_t id) const
{
    return mPredefinedObjects.value(qMakePair(kind, id));
}

void VnModel::AddToCompileGraph(const VnDefinition* definition)
{
    mCompileGraph.insert(definition);
}

void VnModel::RemoveFromCompileGraph(const VnDefinition* definition)
{
    mCompileGraph.remove(definition);
}

bool VnModel::CompileGraphContains(const VnDefinition* definition) const
{
    return mCompileGraph.contains(definition);
}
