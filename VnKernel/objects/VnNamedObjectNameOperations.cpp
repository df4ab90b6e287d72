#include "VnNamedObject.h"

#include "model/VnModel.h"
#include "objects/VnNameForms.h"
#include "objects/VnSymbolTable.h"

// The name operations that the name commands carry out.

namespace {

// The name index that holds the object's names; null for an object of no model and for an
// index object, which keeps no entries there.
VnSymbolTable* NameIndexOf(const VnNamedObject* object)
{
    if (!object->Model() || object->Kind() == VnNamedObject::IndexKind)
        return nullptr;
    return object->Model()->SymbolTable();
}

// One name of the object set or removed, in the name list and in the name index.
void SetIndexedName(VnNamedObject* object, const VnNameEntry& entry)
{
    VnSymbolTable* index = NameIndexOf(object);
    const QString previous = object->Text(entry.Locale(), entry.Form());
    if (index && !previous.isEmpty())
        index->RemoveEntry(object, VnNameEntry(entry.Locale(), previous, entry.Form()));
    object->SetName(entry);
    if (index && !entry.IsEmpty())
        index->InsertEntry(object, entry);
}

}  // namespace

void VnNamedObject::ApplyName(const VnNameEntry& entry, int)
{
    SetIndexedName(this, entry);
    NotifyNameChanged(false);
}

void VnNamedObject::ApplyNameList(const VnNameList& names, int)
{
    VnSymbolTable* index = NameIndexOf(this);
    if (index)
        index->Unregister(this);
    mNames.clear();
    for (const VnNameEntry& name : names) {
        if (!name.IsEmpty())
            SetName(name);
    }
    if (index) {
        for (const VnNameEntry& name : qAsConst(mNames))
            index->InsertEntry(this, name);
    }
    NotifyNameChanged(false);
}

void VnNamedObject::ApplyNames(const VnNameForms& forms, int)
{
    for (int form = 0; form < VnNameForms::FormCount; ++form)
        SetIndexedName(this, VnNameEntry(forms.Locale(), forms.Form(form), form));
    NotifyNameChanged(false);
}

bool VnNamedObject::IsUserDefined() const
{
    return mPredefinedId < 0;
}

void VnNamedObject::DerivedSetParent(VnNamedObject*) {}
