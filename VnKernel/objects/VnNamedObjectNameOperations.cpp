#include "VnNamedObject.h"

#include "model/VnModel.h"
#include "objects/VnNameForms.h"
#include "objects/VnNotifyFuns.h"
#include "objects/VnSymbolTable.h"

#include <algorithm>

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

bool VnNamedObject::SameNames(const VnNameList& a, const VnNameList& b)
{
    if (a.size() != b.size())
        return false;
    VnNameList x = a;
    VnNameList y = b;
    std::sort(x.begin(), x.end());
    std::sort(y.begin(), y.end());
    return x == y;
}

void VnNamedObject::ApplyName(const VnNameEntry& entry, int mode)
{
    if (entry.IsEmpty()) {
        DeleteName(entry.Locale(), entry.Form());
        return;
    }
    const bool notify = AsksForNameNotifications();
    // A sink that could not repeat the rename marks the functor; it hears the end of it too.
    bool sinkReacted = false;
    if (notify) {
        VnNotifySetNameFun fun(this, entry);
        NotifyDefinitionChange(fun);
        sinkReacted = fun.SinkReacted();
    }
    SetIndexedName(this, entry);
    if (sinkReacted) {
        VnNotifySetNameFinishedFun fun(this, mNames);
        NotifyDefinitionChange(fun);
    }
    NotifyNameChanged(false);
    if (mode != 0)
        BindCloneByName();
}

void VnNamedObject::ApplyNameList(const VnNameList& names, int mode)
{
    VnSymbolTable* index = NameIndexOf(this);
    if (index)
        index->Unregister(this);
    mNames.clear();
    for (const VnNameEntry& name : names) {
        if (!name.IsEmpty())
            StoreName(name);
    }
    if (index) {
        for (const VnNameEntry& name : qAsConst(mNames))
            index->InsertEntry(this, name);
    }
    NotifyNameChanged(false);
    if (mode != 0)
        BindCloneByName();
}

void VnNamedObject::ApplyNames(const VnNameForms& forms, int mode)
{
    for (int form = 0; form < VnNameForms::FormCount; ++form)
        SetIndexedName(this, VnNameEntry(forms.Locale(), forms.Form(form), form));
    NotifyNameChanged(false);
    if (mode != 0)
        BindCloneByName();
}

bool VnNamedObject::IsUserDefined() const
{
    return mPredefinedId < 0;
}

void VnNamedObject::DerivedSetParent(VnNamedObject*) {}
