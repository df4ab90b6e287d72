#include "VnNamedObject.h"

#include "objects/VnNameForms.h"

// The name operations that the name commands carry out.

void VnNamedObject::ApplyName(const VnNameEntry& entry, int)
{
    SetName(entry);
    NotifyNameChanged(false);
}

void VnNamedObject::ApplyNameList(const VnNameList& names, int)
{
    mNames.clear();
    for (const VnNameEntry& name : names) {
        if (!name.IsEmpty())
            SetName(name);
    }
    NotifyNameChanged(false);
}

void VnNamedObject::ApplyNames(const VnNameForms& forms, int)
{
    for (int form = 0; form < VnNameForms::FormCount; ++form)
        SetName(VnNameEntry(forms.Locale(), forms.Form(form), form));
    NotifyNameChanged(false);
}

bool VnNamedObject::IsUserDefined() const
{
    return mPredefinedId < 0;
}

void VnNamedObject::DerivedSetParent(VnNamedObject*) {}
