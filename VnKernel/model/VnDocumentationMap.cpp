#include "model/VnDocumentationMap.h"

void VnDocumentationMap::SetReadOnly(const VnNamedObject* object, bool readOnly)
{
    if (readOnly)
        mReadOnly.insert(object);
    else
        mReadOnly.remove(object);
}

void VnDocumentationMap::SetSetByLibrary(const VnNamedObject* object, bool set)
{
    if (set)
        mSetByLibrary.insert(object);
    else
        mSetByLibrary.remove(object);
}
