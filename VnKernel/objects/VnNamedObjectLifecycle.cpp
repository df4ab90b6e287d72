#include "VnNamedObject.h"

#include "base/VnException.h"
#include "formats/VnModelOwner.h"
#include "model/VnModel.h"
#include "objects/VnModifyChildFun.h"
#include "objects/VnNamedObjectCommands.h"
#include "objects/VnSymbolTable.h"
#include "tokens/VnDefinition.h"
#include "undo/VnDoTransaction.h"
#include "undo/VnUndoManager.h"

void VnNamedObject::WhenCreated()
{
    const int kind = Kind();
    // Refused before anything is registered: a constructor that throws leaves no trace.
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
    VnSymbolTable* table = mModel->SymbolTable();
    if (table)
        table->AddToChildrenIndex(this);
    // Named after entering the children index, so that siblings' names count as taken.
    if (HasFlag(GeneratedName) && !replaying && !mModel->BuildsBuiltIns() && !mModel->IsLoading()) {
        QSet<VnNamedObject*> affected;
        AssignGeneratedName(affected);
        for (VnNamedObject* object : qAsConst(affected)) {
            if (object != this)
                object->NotifyNameChanged(true);
        }
    }

    VnNamedObject* parent = Parent();
    switch (kind) {
    case KeywordKind:
    case IndexKind:
    case UnknownKind:
        return;
    case FunctionKind:
        if (IsSpecialFunction()) {
            mModel->SetObjectsChanged(true);
            if (VnModelOwner* owner = VnModelOwner::Of(mModel))
                owner->NamedObjectCreated(*this);
        }
        return;
    default:
        break;
    }
    // An object made without a parent keeps the flags its creator gave it.
    if (parent) {
        if (parent->HasFlag(ScenarioCopy) || parent->IsScenario())
            mFlags |= ScenarioCopy;
        SetFlag(ChildOfComponent, parent->HasFlag(ChildOfComponent) || parent->Kind() == ComponentKind);
    }
    mModel->SetObjectsChanged(true);
    if (VnModelOwner* owner = VnModelOwner::Of(mModel))
        owner->NamedObjectCreated(*this);

    if (replaying || kind == ElementKind || !EditTracking() || TransferSource() || !parent)
        return;
    SetFlag(ChildOfTemplate, parent->HasFlag(ChildOfTemplate)
                                 || (parent->Kind() == ComponentKind && parent->HasFlag(TemplateComponent)));
    // Named at creation inside a component: the instances get their copy now. An object that
    // is still nameless gets it at its first naming (ApplyName, ApplyNames), so never twice.
    if (HasFlag(ChildOfComponent) && HasFlag(GeneratedName) && !mNames.isEmpty())
        ReplicateInsertion();
}

void VnNamedObject::WhenDestroyed()
{
    if (!mModel)
        return;
    if (mModel->IsBeingDestroyed()) {
        mModel->ForgetObject(this);
        for (VnNamedObjectSink* sink : qAsConst(mSinks))
            sink->mObject = nullptr;
        mSinks.clear();
        return;
    }
    // Recorded for undo: an object rebuilt at this address gets its texts back.
    for (int documentationKind : {2, 1, 0})
        DropDocumentation(documentationKind);
    VnDocumentationMap& documentation = mModel->DocumentationMap();
    VnArchivedModels& scenarios = mModel->ArchivedModels();
    scenarios.SetUsedByValue(this, nullptr);
    scenarios.SetLinkedInput(this, nullptr);
    scenarios.FinishRemoval(this);
    scenarios.RemoveObject(this);
    mModel->Totals().RemoveObject(this);
    if (mPendingChangeLink)
        mModel->UnlinkPendingChange(this);
    mPendingChangeList = NoPendingChange;
    mPendingChangeLink = nullptr;
    mNextPendingChange = nullptr;
    const int kind = Kind();
    const bool listed = kind == SubmodelKind || kind == UnitKind || kind == VariableKind || kind == TypeKind
                        || kind == LabelKind || kind == ComponentKind;
    if (listed)
        mModel->SetObjectsRemoved(true);
    mModel->ForgetObject(this);
    if (mModel->CurrentScenario() == this)
        mModel->SetCurrentScenario(nullptr);
    mModel->RemoveScenarioVariable(this);
    documentation.SetReadOnly(this, false);
    documentation.SetSetByLibrary(this, false);
    if (mPredefinedId >= 0)
        mModel->UnregisterPredefinedObject(this);
    // What deletion left registered goes now. The parent is not told: it may be gone already.
    if (VnSymbolTable* table = mModel->SymbolTable())
        table->Unregister(this);
    mModel->MoveChild(this, mParent, nullptr);
    if (listed || kind == DiagramKind) {
        if (VnModelOwner* owner = VnModelOwner::Of(mModel))
            owner->NamedObjectDestroyed(*this);
    }
}

void VnNamedObject::OnDeleted(bool)
{
    if (!mModel)
        return;
    const int kind = Kind();
    if (kind != IndexKind) {
        if (const VnDefinition* definition = VnDefinition::DefinitionOf(this))
            mModel->RemoveErrorsOf(definition);
        if (!IsUnregistered() && kind != ProbeKind) {
            if (VnSymbolTable* table = mModel->SymbolTable())
                table->UnregisterObjectNamesFirst(this);
        }
    }
    if (kind == VariableKind && (HasFlag(ScenarioCopy) || IsScenario()))
        mModel->RemoveScenarioVariable(this);
    if (IsScenario() && mModel->CurrentScenario() == this)
        mModel->SetCurrentScenario(nullptr);
    // The sinks hear that the object is going.
    NotifyObjectDestroyed();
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
