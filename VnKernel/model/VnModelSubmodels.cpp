#include "model/VnModel.h"

#include "base/VnException.h"
#include "model/VnNamedSubmodel.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnNameForms.h"
#include "objects/VnNamedObjectCommands.h"
#include "objects/VnSymbolTable.h"
#include "undo/VnDoTransaction.h"
#include "undo/VnUndoManager.h"
#include "undo/VnUndoUnit.h"

namespace {

struct BuiltInSubmodelRow {
    int32_t number;
    int32_t parent;  // -1 for none
    uint32_t flags;
    // Name, Short name, Plural name; null for an empty form.
    const char* forms[3];
    bool allForms;  // all five forms set, else only the first non-empty one
};

// In the order in which missing submodels are made: a parent before its children.
const BuiltInSubmodelRow BuiltInSubmodelRows[] = {
    {0, -1, 0x300, {"model", nullptr, nullptr}, false},
    {1, 0, 0x300, {"globals", nullptr, nullptr}, false},
    {3, 1, 0x300, {nullptr, "nc", "natural constants"}, true},
    {2, -1, 0x100, {nullptr, nullptr, "scenarios"}, false},
    {4, 1, 0x300, {"British volumes", "gb", nullptr}, true},
    {5, 1, 0x300, {"US volumes", "us", nullptr}, true},
    {6, 1, 0x300, {"Troy weights", "tr", nullptr}, true},
    {7, 1, 0x300, {"US survey lengths", "su", nullptr}, true},
};

// Built-in submodels carry their fixed names whatever a stored model named alike.
void NameBuiltInSubmodel(VnModel* model, VnNamedObject* submodel, const BuiltInSubmodelRow& row)
{
    const VnLocaleInfo* locale = model->SymbolTable()->Locales()->PrimaryLocale();
    if (row.allForms) {
        VnNameForms forms(locale);
        for (int form = 0; form < 3; ++form) {
            if (row.forms[form])
                forms.SetForm(form, QLatin1String(row.forms[form]));
        }
        VnNamedObject::SetNamesCommand command(submodel, forms, VnSymbolTable::NoClashCheck);
        VnDoTransaction::DoOrThrowInCurrentOrOwn(model, command);
        return;
    }
    for (int form = 0; form < 3; ++form) {
        if (!row.forms[form])
            continue;
        VnNamedObject::SetNameCommand command(submodel, VnNameEntry(locale, QLatin1String(row.forms[form]), form),
                                              VnSymbolTable::NoClashCheck);
        VnDoTransaction::DoOrThrowInCurrentOrOwn(model, command);
        return;
    }
}

// The undo of a user object's creation: the object is registered for later destruction, which
// records the command that brings it back.
class CreatedObjectUndo : public VnUndoUnit
{
public:
    explicit CreatedObjectUndo(VnNamedObject* object) : mObject(object) {}
    void Do(VnUndoManager&) override { mObject->RegisterForLaterDestruction(); }

private:
    VnNamedObject* mObject;
};

}  // namespace

void VnModel::CreateBuiltInSubmodels()
{
    for (const BuiltInSubmodelRow& row : BuiltInSubmodelRows) {
        if (PredefinedObject(VnNamedObject::SubmodelKind, row.number))
            continue;
        VnNamedObject* parent = row.parent >= 0 ? PredefinedObject(VnNamedObject::SubmodelKind, row.parent) : nullptr;
        VnNamedSubmodel* submodel = CreateNamedSubmodel(parent, row.flags, row.number);
        NameBuiltInSubmodel(this, submodel, row);
    }
    if (!mSymbolTable->ScopeRootAt(VnSymbolTable::ModelRoot))
        mSymbolTable->SetScopeRoot(VnSymbolTable::ModelRoot, PredefinedObject(VnNamedObject::SubmodelKind, 0));
}

VnNamedSubmodel* VnModel::CreateNamedSubmodel(VnNamedObject* parent, uint32_t flags, int32_t builtInNumber)
{
    auto* submodel = new VnNamedSubmodel(this, parent, flags, builtInNumber);
    AdoptObject(submodel);
    // A user's submodel goes again when its creation is undone.
    if (builtInNumber < 0 && mUndoManager && mUndoManager->IsEnabled() && !ReplaysUndo() && !IsLoading())
        mUndoManager->Add(VnPtr<VnUndoUnit>(new CreatedObjectUndo(submodel)));
    return submodel;
}

VnNamedObject* VnModel::CreateNamedObject(VnNamedObject* parent, const QString& classTag, uint32_t flags,
                                          int32_t number)
{
    if (classTag == QLatin1String("VnNamedSubmodel"))
        return CreateNamedSubmodel(parent, flags, number);
    throw VnSystemException(__LINE__, __FILE__,
                            QStringLiteral("VnModel::CreateNamedObject(): unknown class %1").arg(classTag));
}
