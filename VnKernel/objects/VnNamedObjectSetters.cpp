#include "VnNamedObject.h"

#include "model/VnModel.h"
#include "model/VnNamedComponent.h"
#include "model/VnTotals.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnNameForms.h"
#include "objects/VnNamedObjectCommands.h"
#include "objects/VnNotifyFuns.h"
#include "objects/VnSymbolTable.h"
#include "undo/VnDoTransaction.h"
#include "undo/VnTransaction.h"
#include "undo/VnUndoManager.h"
#include "values/VnLogical.h"

// The setters of names, metadata, locks and roles: each builds its command and runs it.

namespace {

// The current transaction of the manager (the model's when none is given), or one of the
// model's own. A failing command is shown and fails the transaction.
void RunSetterCommand(VnModel* model, VnUndoManager* manager, VnUndoUnit& command)
{
    if (manager) {
        if (auto* transaction = dynamic_cast<VnDoTransaction*>(manager->CurrentTransaction())) {
            transaction->Do(command);
            return;
        }
    }
    VnDoTransaction::CurrentOrOwn transaction(model);
    transaction.Do(command);
}

// The total of the consolidation a variable inside a component belongs to; null when the
// variable has none, or its component is an instance of another one.
VnNamedObject* ConsolidationTotal(const VnNamedObject* object)
{
    VnModel* model = object->Model();
    if (!model || object->Kind() != VnNamedObject::VariableKind || !object->HasFlag(VnNamedObject::ChildOfComponent))
        return nullptr;
    const auto* component = dynamic_cast<const VnNamedComponent*>(object->EnclosingComponent());
    if (!component || component->Source())
        return nullptr;
    const VnTotals::SumEntry* entry = model->Totals().FindConsolidationOf(object);
    return entry && entry->total != object ? entry->total : nullptr;
}

// A tracked edit, outside loading and outside replication into instances.
bool IsTrackedNameEdit(const VnModel* model)
{
    return (VnNamedObject::EditTracking() || VnTransaction::PasteFlag()) && model && model->LoadDepth() == 0
           && !VnNamedObject::NotificationOrigin();
}

}  // namespace

// --- authoring and review metadata

void VnNamedObject::SetCreationTime(VnUndoManager* manager, uint32_t time)
{
    if (mCreated == time)
        return;
    SetCreationTimeCommand command(this, time);
    RunSetterCommand(mModel, manager, command);
}

void VnNamedObject::SetCreator(VnUndoManager* manager, uint16_t author)
{
    if (mCreator == author)
        return;
    SetCreatorCommand command(this, author);
    RunSetterCommand(mModel, manager, command);
}

void VnNamedObject::SetModificationTime(VnUndoManager* manager, uint32_t time)
{
    if (mModified == time)
        return;
    SetModificationTimeCommand command(this, time);
    RunSetterCommand(mModel, manager, command);
}

void VnNamedObject::TouchModificationTime(VnUndoManager* manager)
{
    if (mModel)
        SetModificationTime(manager, mModel->TransactionTime());
}

void VnNamedObject::SetModificator(VnUndoManager* manager, uint16_t author)
{
    if (mModificator == author)
        return;
    SetModificatorCommand command(this, author);
    RunSetterCommand(mModel, manager, command);
}

void VnNamedObject::TouchModificator(VnUndoManager* manager)
{
    if (mModel)
        SetModificator(manager, static_cast<uint16_t>(mModel->CurrentAuthor()));
}

void VnNamedObject::SetReviewStatus(VnUndoManager* manager, int32_t status)
{
    if (mReviewStatus == status)
        return;
    BumpChangeCounter();
    SetReviewStatusCommand command(this, status);
    RunSetterCommand(mModel, manager, command);
    VnNotifySetReviewStatusFun fun(this, status);
    NotifyDefinitionChange(fun);
}

void VnNamedObject::SetReviewedTime(VnUndoManager* manager, uint32_t time)
{
    if (mReviewed == time)
        return;
    BumpChangeCounter();
    SetReviewedTimeCommand command(this, time);
    RunSetterCommand(mModel, manager, command);
    VnNotifySetReviewTimeFun fun(this, time);
    NotifyDefinitionChange(fun);
}

void VnNamedObject::TouchReviewedTime(VnUndoManager* manager)
{
    if (mModel)
        SetReviewedTime(manager, mModel->TransactionTime());
}

void VnNamedObject::SetReviewer(VnUndoManager* manager, uint16_t author)
{
    if (mReviewer == author)
        return;
    BumpChangeCounter();
    SetReviewerCommand command(this, author);
    RunSetterCommand(mModel, manager, command);
    VnNotifySetReviewerFun fun(this, author);
    NotifyDefinitionChange(fun);
}

void VnNamedObject::TouchReviewer(VnUndoManager* manager)
{
    if (mModel)
        SetReviewer(manager, static_cast<uint16_t>(mModel->CurrentAuthor()));
}

// --- scenario and parameter roles

void VnNamedObject::DoSetRoleInScenario(VnUndoManager* manager, int32_t role)
{
    if (mRoleInScenario == role)
        return;
    SetRoleInScenarioCommand command(this, role);
    // The documentation goes in the same action as the role.
    if (auto* transaction = manager ? dynamic_cast<VnDoTransaction*>(manager->CurrentTransaction()) : nullptr) {
        DropDocumentation(2);
        transaction->Do(command);
        return;
    }
    VnDoTransaction::CurrentOrOwn transaction(mModel);
    DropDocumentation(2);
    transaction.Do(command);
}

void VnNamedObject::SetParTypeAndNumber(uint32_t parType, uint8_t number)
{
    if (mParType == parType && mNumber == number)
        return;
    SetParTypeAndNumberCommand command(this, parType, number);
    RunSetterCommand(mModel, nullptr, command);
}

void VnNamedObject::SetMutatedAndExtraOfChildren(bool mutated, bool extra)
{
    for (VnNamedObject* child : Children()) {
        child->SetIsMutated(mutated);
        child->SetIsExtra(extra);
        if (child->Kind() != ComponentKind)
            child->SetMutatedAndExtraOfChildren(mutated, extra);
    }
}

// --- flags and locks

void VnNamedObject::SetMutable(bool on)
{
    if (HasFlag(Mutable) == on)
        return;
    BumpChangeCounter();
    SetMutableCommand command(this, on);
    RunSetterCommand(mModel, nullptr, command);
}

void VnNamedObject::LockChildren(bool locked)
{
    if (HasFlag(ChildrenLocked) == locked)
        return;
    BumpChangeCounter();
    LockChildrenCommand command(this, locked);
    RunSetterCommand(mModel, nullptr, command);
}

VnLogical VnNamedObject::LockDefinitionValue() const
{
    if (HasAutoDefinitionLock())
        return VnLogical(VnLogical::Empty);
    return VnLogical::FromBool(DefinitionLockState() != LockSettingOff);
}

void VnNamedObject::LockDefinition(VnLogical value)
{
    const VnLogical current = LockDefinitionValue();
    // Every value other than false and true stands for the automatic lock.
    const bool automatic = !VnLogical::IsPlain(value.code);
    if (automatic ? !VnLogical::IsPlain(current.code) : current.code == value.code)
        return;
    BumpChangeCounter();
    const int32_t state = automatic ? int32_t(LockSettingAuto)
                                    : (value.IsTrue() ? int32_t(LockSettingOn) : int32_t(LockSettingOff));
    LockDefinitionCommand command(this, state);
    RunSetterCommand(mModel, nullptr, command);
}

void VnNamedObject::SetLockState(int state)
{
    if (mModel && mModel->AppliesSelectionFilter()) {
        mDefinitionLockOverride = state;
        return;
    }
    if (EffectiveLockSetting() == state)
        return;
    BumpChangeCounter();
    LockDefinitionCommand command(this, state);
    RunSetterCommand(mModel, nullptr, command);
}

int VnNamedObject::LockStateFromFlags() const
{
    if (HasFlag(LockAuto))
        return LockSettingAuto;
    if (HasFlag(LockOn))
        return LockSettingOn;
    return HasFlag(LockStructure) ? LockSettingStructure : LockSettingOff;
}

void VnNamedObject::SetLockFlags(int state)
{
    mFlags &= ~uint32_t(LockStructure | LockOn | LockAuto);
    switch (state) {
    case LockSettingStructure:
        mFlags |= LockStructure;
        break;
    case LockSettingOn:
        mFlags |= LockStructure | LockOn;
        break;
    case LockSettingAuto:
        mFlags |= LockAuto;
        break;
    default:
        break;
    }
}

void VnNamedObject::SetLockFlagsFromLogical(VnLogical value)
{
    if (!VnLogical::IsPlain(value.code))
        SetLockFlags(LockSettingAuto);
    else
        SetLockFlags(value.IsTrue() ? LockSettingOn : LockSettingOff);
}

// --- names

void VnNamedObject::SetName(const VnNameEntry& entry, int mode)
{
    if (Vn::Kernel::ReplaysUndo(mModel))
        return;
    const VnNameEntry normalized = NormalizedEntry(entry);
    // The mirror and the name make one action.
    VnDoTransaction::CurrentOrOwn transaction(mModel);
    if (IsTrackedNameEdit(mModel)) {
        BumpChangeCounter();
        if (VnNamedObject* total = ConsolidationTotal(this)) {
            SetNameCommand mirrored(total, normalized, mode);
            transaction.Do(mirrored);
        }
    }
    SetNameCommand command(this, normalized, mode);
    transaction.Do(command);
}

void VnNamedObject::SetNameList(const VnNameList& names, int mode)
{
    if (Vn::Kernel::ReplaysUndo(mModel) || SameNamesExactly(names, mNames))
        return;
    VnDoTransaction::CurrentOrOwn transaction(mModel);
    if (IsTrackedNameEdit(mModel)) {
        BumpChangeCounter();
        if (VnNamedObject* total = ConsolidationTotal(this)) {
            SetNameListCommand mirrored(total, names, mode == 2 ? 0 : mode);
            transaction.DoOrThrow(mirrored);
        }
    }
    SetNameListCommand command(this, names, mode);
    transaction.DoOrThrow(command);
}

void VnNamedObject::SetNames(const VnNameForms& forms)
{
    BumpChangeCounter();
    VnDoTransaction::CurrentOrOwn transaction(mModel);
    if (VnNamedObject* total = ConsolidationTotal(this)) {
        SetNamesCommand mirrored(total, forms, 1);
        transaction.Do(mirrored);
    }
    SetNamesCommand command(this, forms, 1);
    transaction.Do(command);
}

void VnNamedObject::SetNamesEach(const QVector<VnNameForms>& records)
{
    VnDoTransaction::CurrentOrOwn transaction(mModel);
    for (const VnNameForms& forms : records)
        SetNames(forms);
}

void VnNamedObject::SetCurrentNameForm(const QString& text)
{
    VnNameForms forms = NameForms(VnLocaleCollection::CurrentLocaleOf(mModel));
    forms.SetForm(0, text);
    SetNames(forms);
}

QString VnNamedObject::LocalName() const
{
    const VnSymbolTable* table = mModel ? mModel->SymbolTable() : nullptr;
    if (!table)
        return Name(QString());
    uint32_t style = 0;
    return table->FormatOwnName(this, VnLocaleCollection::CurrentLocaleOf(mModel), style);
}
