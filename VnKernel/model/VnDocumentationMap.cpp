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

QString* VnDocumentationMap::FindDocumentation(const VnNamedObject* object, int kind)
{
    const auto found = mDocumentation.find({object, kind});
    return found == mDocumentation.end() ? nullptr : &found->second;
}

void VnDocumentationMap::SetDocumentation(const VnNamedObject* object, int kind, const QString& text)
{
    mDocumentation[{object, kind}] = text;
}

void VnDocumentationMap::SetLabelText(const VnNamedObject* label, const QString& text)
{
    mLabelTexts.insert(label, text);
}
