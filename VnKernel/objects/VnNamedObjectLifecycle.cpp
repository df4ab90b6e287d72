#include "VnNamedObject.h"

#include "base/VnException.h"
#include "model/VnModel.h"
#include "objects/VnModifyChildFun.h"
#include "objects/VnNamedObjectCommands.h"
#include "objects/VnSymbolTable.h"
#include "undo/VnDoTransaction.h"
#include "undo/VnUndoManager.h"

void VnNamedObject::WhenCreated()
{
    const int kind = Kind();
    if (kind < 0 || kind >= KindCount || kind == ProbeKind || kind == TemporaryKind)
        throw VnSystemException(__LINE__, "include/VnNamedObject",
                                Vn::Kernel::InvalidCaseText().arg(QStringLiteral("VnNamedObject::WhenCreated")));
    if (!mModel)
        return;
    const bool replaying = Vn::Kernel::ReplaysUndo(mModel);
    if (!mKindLink)
        mModel->LinkObjectByKind(this);
    if (mPredefinedId >= 0)
        mModel->RegisterPredefinedObject(this);
    if (replaying && HasFlag(ScenarioCopy))
        mModel->NoteRecreatedScenarioCopy(this);
    VnNamedObject* parent = Parent();
    if (parent)
        mModel->MoveChild(this, nullptr, parent);
    // Named after entering the children index, so that siblings' names count as taken.
    if (HasFlag(GeneratedName) && !replaying && !mModel->IsLoading()) {
        QSet<VnNamedObject*> affected;
        AssignGeneratedName(affected);
        for (VnNamedObject* object : qAsConst(affected)) {
            if (object != this)
                object->NotifyNameChanged(true);
        }
    }
    if (parent)
        parent->NotifyChildrenChanged();
}

void VnNamedObject::WhenDestroyed()
{
    if (!mModel)
        return;
    if (mModel->IsBeingDestroyed()) {
        for (VnNamedObjectSink* sink : qAsConst(mSinks))
            sink->mObject = nullptr;
        mSinks.clear();
        return;
    }
    VnArchivedModels& scenarios = mModel->ArchivedModels();
    scenarios.SetUsedByValue(this, nullptr);
    scenarios.SetLinkedInput(this, nullptr);
    scenarios.FinishRemoval(this);
    scenarios.RemoveObject(this);
    mModel->Totals().RemoveObject(this);
    if (mPendingChangeLink)
        mModel->UnlinkPendingChange(this);
    mPendingChangeList = NoPendingChange;
    mModel->ForgetObject(this);
    VnDocumentationMap& documentation = mModel->DocumentationMap();
    documentation.SetReadOnly(this, false);
    documentation.SetSetByLibrary(this, false);
    if (mPredefinedId >= 0)
        mModel->UnregisterPredefinedObject(this);
    if (VnSymbolTable* table = mModel->SymbolTable())
        table->Unregister(this);
    mModel->MoveChild(this, mParent, nullptr);
}

void VnNamedObject::DropGeneratedNameFor(const VnNameEntry& arriving)
{
    if (arriving.IsEmpty() || mNames.isEmpty())
        return;
    const VnNameEntry generated = mNames.first();
    if (generated.Form() != 4 || (generated.Locale() == arriving.Locale() && arriving.Form() == 4))
        return;
    mNames.removeFirst();
    mFlags &= ~uint32_t(GeneratedName);
    if (mModel && mModel->SymbolTable() && Kind() != IndexKind)
        mModel->SymbolTable()->RemoveEntry(this, generated);
}

void VnNamedObject::RemoveAllNames(QSet<VnNamedObject*>& affected)
{
    VnSymbolTable* table = mModel ? mModel->SymbolTable() : nullptr;
    // One entry at a time: each removal changes the list.
    while (!mNames.isEmpty()) {
        const VnNameEntry entry = mNames.first();
        if (table) {
            table->RemoveNameEntries(this, entry.Locale(), entry.Form(), affected);
        } else {
            affected.insert(this);
            SetName(VnNameEntry(entry.Locale(), QString(), entry.Form()));
        }
    }
}

void VnNamedObject::ModifyChildren(ModifyChildFun& fun)
{
    for (VnNamedObject* child : Children()) {
        fun.Modify(child);
        child->ModifyChildren(fun);
    }
}

void VnNamedObject::SetChildFlags(bool childOfTemplate, bool childOfComponent)
{
    SetFlag(ChildOfTemplate, childOfTemplate);
    SetFlag(ChildOfComponent, childOfComponent);
}

void VnNamedObject::SetChildOfComponentFun::Modify(VnNamedObject* child)
{
    child->SetFlag(ChildOfComponent, mChildOfComponent);
    child->NotifyStructureChanged();
    // Parameters exist only inside components.
    if (!mChildOfComponent && (child->ParType() != 0 || child->Number() != 0)) {
        SetParTypeAndNumberCommand command(child, 0, 0);
        VnDoTransaction::CurrentOrOwn(child->Model()).DoOrThrow(command);
    }
}

void VnNamedObject::SetChildOfTemplateFun::Modify(VnNamedObject* child)
{
    child->SetChildFlags(mChildOfTemplate, mChildOfComponent);
}
