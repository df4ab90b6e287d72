#include "VnNamedObject.h"

#include "model/VnModel.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnNotifyDefinitionFun.h"
#include "objects/VnSymbolTable.h"
#include "tokens/VnDefinition.h"
#include "types/VnIntegerType.h"
#include "types/VnListType.h"
#include "types/VnNamedType.h"
#include "types/VnTypeMap.h"
#include "undo/VnDoTransaction.h"
#include "undo/VnUndoManager.h"
#include "undo/VnUndoUnit.h"

#include <numeric>
#include <optional>

namespace {

int gComponentFunctionRemovals = 0;

bool IsRegisteredForDestruction(int pendingChangeList)
{
    return pendingChangeList == VnNamedObject::LaterDestruction
           || pendingChangeList == VnNamedObject::LaterDestructionOfScenarioCopy;
}

}  // namespace

// Brings an object back that was registered for later destruction: its names return to the
// name index, and it leaves the deletion mark and the model's record of deleted objects.
class VnNamedObject::RegisterForCreationCommand : public VnUndoUnit
{
public:
    explicit RegisterForCreationCommand(VnNamedObject* object) : mObject(object) {}
    void Do(VnUndoManager& manager) override;

private:
    VnNamedObject* mObject;
};

// Takes the object out of the symbol table and the pending-change lists and marks it as
// registered for later destruction.
class VnNamedObject::RegisterForLaterDestructionCommand : public VnUndoUnit
{
public:
    explicit RegisterForLaterDestructionCommand(VnNamedObject* object) : mObject(object) {}
    void Do(VnUndoManager& manager) override;

private:
    VnNamedObject* mObject;
};

void VnNamedObject::RegisterForCreationCommand::Do(VnUndoManager& manager)
{
    if (manager.IsEnabled())
        manager.Add(VnPtr<VnUndoUnit>(new RegisterForLaterDestructionCommand(mObject)));
    VnModel* model = mObject->mModel;
    if (model && IsRegisteredForDestruction(mObject->mPendingChangeList)) {
        VnSymbolTable* table = model->SymbolTable();
        if (table && mObject->Kind() != IndexKind) {
            for (const VnNameEntry& entry : qAsConst(mObject->mNames))
                table->InsertEntry(mObject, entry);
        }
        model->ForgetDeleted(mObject);
    }
    mObject->mPendingChangeList = NoPendingChange;
    mObject->mDeletionMark = 0;
}

void VnNamedObject::RegisterForLaterDestructionCommand::Do(VnUndoManager& manager)
{
    if (VnDefinition* definition = VnDefinition::DefinitionOf(mObject))
        definition->ClearSources();
    if (manager.IsEnabled())
        manager.Add(VnPtr<VnUndoUnit>(new RegisterForCreationCommand(mObject)));
    VnModel* model = mObject->mModel;
    // Registered once: a second run leaves the index alone, which no longer holds the names.
    if (model && !IsRegisteredForDestruction(mObject->mPendingChangeList)) {
        if (VnSymbolTable* table = model->SymbolTable())
            table->Unregister(mObject);
        model->UnlinkPendingChange(mObject);
    }
    mObject->mPendingChangeLink = nullptr;
    mObject->mNextPendingChange = nullptr;
    mObject->mPendingChangeList = mObject->HasFlag(ScenarioCopy) ? LaterDestructionOfScenarioCopy : LaterDestruction;
    // Redo after an undone removal hides the object again.
    mObject->mDeletionMark = 1;
}

int VnNamedObject::ComponentFunctionRemovals()
{
    return gComponentFunctionRemovals;
}

QString VnNamedObject::NameTemplate() const
{
    return TypeName() + QStringLiteral(" %1");
}

bool VnNamedObject::AsksForNameNotifications() const
{
    return false;
}

void VnNamedObject::AssignGeneratedName(QSet<VnNamedObject*>& affected)
{
    if (!mNames.isEmpty() || !mModel)
        return;
    VnSymbolTable* table = mModel->SymbolTable();
    const VnLocaleCollection* locales = table ? table->Locales() : nullptr;
    const VnLocaleInfo* locale = locales ? locales->CurrentLocale() : nullptr;
    const VnNameEntry name = UniqueName(VnNameEntry(locale, NameTemplate(), 4));
    if (name.IsEmpty())
        return;
    if (table && Kind() != IndexKind) {
        table->VisitEntriesNamed(name.Text(), [&](const VnSymbolTable::IndexEntry& indexed) {
            if (indexed.object != this && !indexed.object->IsMarkedForDeletion())
                affected.insert(indexed.object);
        });
    }
    SetName(name);
    if (table && Kind() != IndexKind)
        table->InsertEntry(this, name);
    mFlags |= GeneratedName;
}

void VnNamedObject::DeleteName(const VnLocaleInfo* locale, int form)
{
    if (AsksForNameNotifications()) {
        VnNotifyDeleteNameFun fun(this, locale, form);
        NotifyDefinitionChange(fun);
    }
    QSet<VnNamedObject*> affected;
    if (VnSymbolTable* table = mModel ? mModel->SymbolTable() : nullptr)
        table->RemoveNameEntries(this, locale, form, affected);
    else
        SetName(VnNameEntry(locale, QString(), form));
    if (mNames.isEmpty())
        AssignGeneratedName(affected);
    for (VnNamedObject* object : qAsConst(affected))
        object->NotifyNameChanged(object != this);
    if (mModel) {
        mModel->SetNameIndexChanged(true);
        if (Kind() == ElementKind || Kind() == UnitKind)
            mModel->SetElementAndUnitNamesChanged(true);
    }
}

void VnNamedObject::RegisterForLaterDestruction()
{
    if (Kind() != IndexKind) {
        RegisterForLaterDestructionCommand command(this);
        VnDoTransaction::DoOrThrowInCurrentOrOwn(mModel, command);
    }
    if (mModel)
        mModel->RecordDeleted(this);
}

void VnNamedObject::DeleteIfUnused()
{
    if (Kind() != UnknownKind && Kind() != TemporaryKind)
        return;
    // Inputs and outputs of scenarios stay, and a closing model deletes its objects itself.
    if (mRoleInScenario == 1 || mRoleInScenario == 2 || !mModel || mModel->IsBeingDestroyed())
        return;
    // Whatever uses the object observes it: the terms of the definitions that name it first.
    if (!mSinks.isEmpty())
        return;
    RemoveFromModel();
}

void VnNamedObject::RemoveFromModel()
{
    if (IsRegisteredForDestruction(mPendingChangeList) || Vn::Kernel::ReplaysUndo(mModel))
        return;
    struct RemovalCount {
        bool counted;
        ~RemovalCount()
        {
            if (counted)
                --gComponentFunctionRemovals;
        }
    } removalCount{HasFlag(ComponentFunction)};
    if (removalCount.counted)
        ++gComponentFunctionRemovals;

    mDeletionMark = 1;
    const int kind = Kind();

    // Whatever used the list the type defines uses the integers 1 to n instead.
    auto* namedType = kind == TypeKind ? dynamic_cast<VnNamedType*>(this) : nullptr;
    VnSymbolTable* table = mModel ? mModel->SymbolTable() : nullptr;
    if (namedType && table) {
        const VnType* list = namedType->CompiledType();
        if (list && list->IsList()) {
            const int count = list->CastToList()->ElementObjects().size();
            const VnPtr<VnType> integers = VnIntegerType::Create(VnInteger(1), VnInteger(1), VnInteger(count));
            QVector<int> positions(count);
            std::iota(positions.begin(), positions.end(), 0);
            VnTypeMap map(VnConstPtr<VnType>(list), VnConstPtr<VnType>(integers), &positions, &positions);
            table->ReplaceTypes(map);
        }
    }

    // The scenarios see the object as being removed until its descendants are gone too.
    struct ScenarioRemoval {
        VnArchivedModels* scenarios;
        const VnNamedObject* object;
        ~ScenarioRemoval()
        {
            if (scenarios)
                scenarios->FinishRemoval(object);
        }
    } scenarioRemoval{nullptr, this};
    if (mModel && ((kind >= UnitKind && kind <= VariableKind) || kind == TypeKind)) {
        scenarioRemoval.scenarios = &mModel->ArchivedModels();
        scenarioRemoval.scenarios->PrepareRemoval(this);
    }

    if (HasFlag(ChildOfComponent) && !HasFlag(ComponentFunction)
        && (kind == UnitKind || kind == ComponentKind || kind == SubmodelKind || kind == VariableKind
            || kind == LabelKind || kind == TypeKind || kind == DiagramKind)) {
        BumpChangeCounter();
        VnNotifyChildDeletedFun fun(this, true);
        NotifyDefinitionChange(fun);
    }

    RegisterForLaterDestruction();

    // A removed child stays in the parent-to-children index, so each child is taken once: the
    // walk ends even when a child does not leave.
    QSet<VnNamedObject*> taken;
    for (;;) {
        VnNamedObject* next = nullptr;
        for (VnNamedObject* child : Children()) {
            if (!taken.contains(child) && !IsRegisteredForDestruction(child->mPendingChangeList)) {
                next = child;
                break;
            }
        }
        if (!next)
            break;
        taken.insert(next);
        next->RemoveFromModel();
    }
}
