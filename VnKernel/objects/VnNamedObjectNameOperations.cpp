#include "VnNamedObject.h"

#include "base/VnException.h"
#include "undo/VnUndoManager.h"

#include "model/VnModel.h"
#include "objects/VnNameForms.h"
#include "objects/VnNotifyFuns.h"
#include "objects/VnSymbolTable.h"

#include <algorithm>
#include <functional>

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

namespace {

// Sends the end of a replicated rename to the instances when one of them missed the rename.
void FinishReplicatedRename(VnNamedObject* object, bool instanceMissed)
{
    if (!instanceMissed)
        return;
    VnNamedObject::BumpChangeCounter();
    VnNotifySetNameFinishedFun fun(object, object->Names());
    object->NotifyDefinitionChange(fun);
}

}  // namespace

void VnNamedObject::FinishNameChange(QSet<VnNamedObject*>& affected, int mode)
{
    // The objects that refer to any of the names resolve them again.
    for (VnNamedObject* object : qAsConst(affected))
        object->NotifyNameChanged(object != this);
    if (mModel) {
        if (Kind() == UnitKind || Kind() == ElementKind)
            mModel->SetElementAndUnitNamesChanged(true);
        mModel->SetNameIndexChanged(true);
    }
    if (mode != VnSymbolTable::SkipClash)
        BindCloneByName();
}

bool VnNamedObject::SameNamesExactly(VnNameList a, VnNameList b)
{
    if (a.size() != b.size())
        return false;
    const auto less = [](const VnNameEntry& x, const VnNameEntry& y) {
        if (x.Locale() != y.Locale())
            return std::less<const VnLocaleInfo*>()(x.Locale(), y.Locale());
        if (x.Form() != y.Form())
            return x.Form() < y.Form();
        return x.Text() < y.Text();
    };
    std::sort(a.begin(), a.end(), less);
    std::sort(b.begin(), b.end(), less);
    for (int i = 0; i < a.size(); ++i) {
        if (a[i].Locale() != b[i].Locale() || a[i].Form() != b[i].Form() || a[i].Text() != b[i].Text())
            return false;
    }
    return true;
}

void VnNamedObject::ApplyName(const VnNameEntry& entry, int mode)
{
    if (entry.IsEmpty()) {
        DeleteName(entry.Locale(), entry.Form());
        return;
    }
    VnSymbolTable* table = mModel ? mModel->SymbolTable() : nullptr;
    if (!table) {
        SetName(entry);
        NotifyNameChanged(false);
        return;
    }
    const bool hadNames = !mNames.isEmpty();
    // A sink that could not repeat the rename marks the functor; it hears the end of it too.
    bool instanceMissed = false;
    if (hadNames && AsksForNameNotifications()) {
        VnNotifySetNameFun fun(this, entry);
        NotifyDefinitionChange(fun);
        instanceMissed = fun.SinkReacted();
    }
    QSet<VnNamedObject*> affected;
    try {
        DropGeneratedNameFor(entry);
        table->RegisterName(this, entry, affected, mode);
        if (mode == VnSymbolTable::SkipClash && mNames.isEmpty())
            AssignGeneratedName(affected);
    } catch (...) {
        // The object is never left without a name.
        if (mNames.isEmpty())
            AssignGeneratedName(affected);
        FinishReplicatedRename(this, instanceMissed);
        throw;
    }
    FinishReplicatedRename(this, instanceMissed);
    // The object now exists for the instances.
    if (!hadNames && HasFlag(ChildOfComponent))
        ReplicateInsertion();
    FinishNameChange(affected, mode);
}

void VnNamedObject::ApplyNameList(const VnNameList& names, int mode)
{
    VnSymbolTable* table = mModel ? mModel->SymbolTable() : nullptr;
    if (AsksForNameNotifications() && !SameNamesExactly(mNames, names)) {
        VnNotifySetNameListFun fun(this, names);
        NotifyDefinitionChange(fun);
    }
    QSet<VnNamedObject*> affected;
    while (!mNames.isEmpty()) {
        const VnNameEntry first = mNames.first();
        if (table)
            table->RemoveNameEntries(this, first.Locale(), first.Form(), affected);
        else
            StoreName(VnNameEntry(first.Locale(), QString(), first.Form()));
    }
    // Taken over as it is: a generated name the list holds stays.
    for (const VnNameEntry& name : names) {
        if (name.IsEmpty())
            continue;
        if (table)
            table->RegisterName(this, name, affected, mode);
        else
            StoreName(name);
    }
    // A replayed empty list stays empty.
    if (mNames.isEmpty() && mode != VnSymbolTable::NoClashCheck)
        AssignGeneratedName(affected);
    affected.insert(this);
    FinishNameChange(affected, mode);
}

void VnNamedObject::ApplyNames(const VnNameForms& forms, int mode)
{
    VnSymbolTable* table = mModel ? mModel->SymbolTable() : nullptr;
    if (!table) {
        for (int form = 0; form < VnNameForms::FormCount; ++form)
            SetName(VnNameEntry(forms.Locale(), forms.Form(form), form));
        NotifyNameChanged(false);
        return;
    }
    const bool replaying = Vn::Kernel::ReplaysUndo(mModel);
    const bool newlyNamed = !replaying && mNames.isEmpty();
    if (!replaying && !mNames.isEmpty() && AsksForNameNotifications()) {
        VnNotifySetNamesFun fun(this, forms);
        NotifyDefinitionChange(fun);
    }
    QSet<VnNamedObject*> affected;
    if (!mNames.isEmpty() && mNames.first().Form() == 4)
        DropGeneratedNameFor(VnNameEntry(forms.Locale(), QStringLiteral("-"), 0));
    for (int form = 0; form < VnNameForms::FormCount; ++form)
        table->RemoveNameEntries(this, forms.Locale(), form, affected);
    const VnUndoManager* manager = mModel->UndoManager();
    const bool recording = manager && manager->IsEnabled() && !manager->IsReplaying();
    for (int form = 0; form < VnNameForms::FormCount; ++form) {
        if (forms.Form(form).isEmpty())
            continue;
        try {
            table->RegisterName(this, forms.NameOfForm(form), affected, mode);
        } catch (const VnException& e) {
            // A user's change stops at the first refused form; a replay goes on.
            if (recording)
                throw VnUserException(e.Message());
        }
    }
    if (!replaying && mNames.isEmpty())
        AssignGeneratedName(affected);
    affected.insert(this);
    if (newlyNamed && HasFlag(ChildOfComponent))
        ReplicateInsertion();
    FinishNameChange(affected, mode);
}

void VnNamedObject::ReplaceNameLocale(const VnLocaleInfo* previous, const VnLocaleInfo* replacement)
{
    if (previous == replacement)
        return;
    VnSymbolTable* index = NameIndexOf(this);
    for (int i = 0; i < mNames.size(); ++i) {
        if (mNames[i].Locale() != previous)
            continue;
        for (int j = 0; j < mNames.size(); ++j) {
            if (mNames[j].Locale() == replacement && mNames[j].Form() == mNames[i].Form()) {
                if (index)
                    index->RemoveEntry(this, mNames[j]);
                mNames.removeAt(j);
                if (j < i)
                    --i;
                break;
            }
        }
        if (index)
            index->RemoveEntry(this, mNames[i]);
        mNames[i].SetLocale(replacement);
        if (index)
            index->InsertEntry(this, mNames[i]);
    }
}

bool VnNamedObject::IsUserDefined() const
{
    return mPredefinedId < 0;
}

void VnNamedObject::DerivedSetParent(VnNamedObject*) {}
