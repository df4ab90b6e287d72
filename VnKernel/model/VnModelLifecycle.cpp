#include "model/VnModel.h"

#include "VnNamedObject.h"
#include "objects/VnSymbolTable.h"

void VnModel::NoteRecreatedScenarioCopy(VnNamedObject* object)
{
    mRecreatedScenarioCopies.insert(object);
}

bool VnModel::IsRecreatedScenarioCopy(const VnNamedObject* object) const
{
    return mRecreatedScenarioCopies.contains(object);
}

void VnModel::ForgetObject(const VnNamedObject* object)
{
    mChangedObjects.remove(const_cast<VnNamedObject*>(object));
    mPendingChanges.removeAll(const_cast<VnNamedObject*>(object));
    mDeletedObjects.removeAll(const_cast<VnNamedObject*>(object));
    mImportSources.remove(object);
    mRecreatedScenarioCopies.remove(object);
    mOwnedObjects.objects.removeAll(const_cast<VnNamedObject*>(object));
}

void VnModel::BeginTeardown()
{
    mBeingDestroyed = true;
    // The tokens read the objects they name when they go.
    if (mSymbolTable)
        mSymbolTable->ReleaseKeywordTokens();
}
