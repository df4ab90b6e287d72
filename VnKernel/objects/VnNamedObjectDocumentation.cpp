#include "VnNamedObject.h"

#include "model/VnModel.h"

// The documentation texts of named objects.

QString* VnNamedObject::FindDocumentation(int kind) const
{
    return mModel ? mModel->DocumentationMap().FindDocumentation(this, kind) : nullptr;
}

void VnNamedObject::DropDocumentation(int kind)
{
    if (mModel)
        mModel->DocumentationMap().Remove(this, kind, mModel->UndoManager());
}

void VnNamedObject::ClearDocumentation()
{
    if (!mModel)
        return;
    if (Kind() == LabelKind) {
        mModel->DocumentationMap().SetLabelText(this, QString());
    } else {
        for (int kind = 2; kind >= 0; --kind) {
            if (QString* text = FindDocumentation(kind))
                text->clear();
        }
    }
    for (VnNamedObject* child : Children())
        child->ClearDocumentation();
}
