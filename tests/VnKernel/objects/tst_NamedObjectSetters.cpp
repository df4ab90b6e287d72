#include "VnObjectTestSupport.h"
#include "VnTestSupport.h"

#include "VnNamedObject.h"
#include "model/VnModel.h"
#include "model/VnNamedComponent.h"
#include "model/VnNamedVariable.h"
#include "model/VnTotals.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnNameForms.h"
#include "objects/VnNotifyFuns.h"
#include "objects/VnSymbolTable.h"
#include "undo/VnDoTransaction.h"
#include "undo/VnUndoManager.h"
#include "values/VnLogical.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The setters of named objects: no-op rules, one undo entry per change, the change counter,
// replication into instances, locks and the consolidation mirror of names.

namespace {

using K = VnNamedObject;

// Records the replicated changes the object's sinks hear.
class ReplicationSink : public VnNamedObjectSink
{
public:
    ReplicationSink(VnNamedObject* object, QStringList* log) : VnNamedObjectSink(object), mLog(log) {}
    void ObjectDestroyed() override { Detach(); }
    void DefinitionChanged(const QVector<VnNamedObject*>&, NotifyDefinitionFun& fun) override
    {
        if (auto* status = dynamic_cast<VnNotifySetReviewStatusFun*>(&fun))
            mLog->append(QStringLiteral("status %1").arg(status->Status()));
        else if (auto* time = dynamic_cast<VnNotifySetReviewTimeFun*>(&fun))
            mLog->append(QStringLiteral("time %1").arg(time->Time()));
        else if (auto* reviewer = dynamic_cast<VnNotifySetReviewerFun*>(&fun))
            mLog->append(QStringLiteral("reviewer %1").arg(reviewer->Reviewer()));
        else if (auto* lock = dynamic_cast<VnNotifyLockDefinitionFun*>(&fun))
            mLog->append(QStringLiteral("lock %1").arg(lock->State()));
        else
            mLog->append(QStringLiteral("other"));
    }

private:
    QStringList* mLog;
};

class SettersTest : public ::testing::Test
{
protected:
    SettersTest() : manager(&model), locales(*model.SymbolTable()->Locales())
    {
        root = std::make_unique<TestObject>(&model, K::SubmodelKind, nullptr, QStringLiteral("Model"));
        object = std::make_unique<TestObject>(&model, K::VariableKind, root.get(), QStringLiteral("Stock"));
    }
    ~SettersTest() override { K::SetEditTracking(false); }

    const VnLocaleInfo* English() const { return locales.CurrentLocale(); }

    VnModel model;
    VnUndoManager manager;
    VnLocaleCollection& locales;
    std::unique_ptr<TestObject> root;
    std::unique_ptr<TestObject> object;
    QStringList log;
};

// --- One field at a time --------------------------------------------------------------------

TEST_F(SettersTest, EachSetterChangesItsFieldInOneUndoEntryAndNothingWhenEqual)
{
    struct Case {
        const char* name;
        std::function<void(K&, int64_t)> set;
        std::function<int64_t(const K&)> field;
        int64_t value;
        bool counted;
    };
    const Case cases[] = {
        {"creation time", [&](K& o, int64_t v) { o.SetCreationTime(&manager, uint32_t(v)); },
         [](const K& o) { return int64_t(o.Created()); }, 1700000000, false},
        {"creator", [&](K& o, int64_t v) { o.SetCreator(&manager, uint16_t(v)); },
         [](const K& o) { return int64_t(o.Creator()); }, 7, false},
        {"modification time", [&](K& o, int64_t v) { o.SetModificationTime(&manager, uint32_t(v)); },
         [](const K& o) { return int64_t(o.Modified()); }, 1700000500, false},
        {"modificator", [&](K& o, int64_t v) { o.SetModificator(&manager, uint16_t(v)); },
         [](const K& o) { return int64_t(o.Modificator()); }, 3, false},
        {"review status", [&](K& o, int64_t v) { o.SetReviewStatus(&manager, int32_t(v)); },
         [](const K& o) { return int64_t(o.ReviewStatus()); }, 2, true},
        {"reviewed time", [&](K& o, int64_t v) { o.SetReviewedTime(&manager, uint32_t(v)); },
         [](const K& o) { return int64_t(o.Reviewed()); }, 1700001000, true},
        {"reviewer", [&](K& o, int64_t v) { o.SetReviewer(&manager, uint16_t(v)); },
         [](const K& o) { return int64_t(o.Reviewer()); }, 4, true},
        {"role in scenario", [&](K& o, int64_t v) { o.DoSetRoleInScenario(&manager, int32_t(v)); },
         [](const K& o) { return int64_t(o.RoleInScenario()); }, 1, false},
        {"mutable", [](K& o, int64_t v) { o.SetMutable(v != 0); },
         [](const K& o) { return int64_t(o.HasFlag(K::Mutable)); }, 1, true},
        {"children locked", [](K& o, int64_t v) { o.LockChildren(v != 0); },
         [](const K& o) { return int64_t(o.HasFlag(K::ChildrenLocked)); }, 1, true},
        {"mutated", [](K& o, int64_t v) { o.SetIsMutated(v != 0); }, [](const K& o) { return int64_t(o.Mutated()); },
         1, false},
        {"extra", [](K& o, int64_t v) { o.SetIsExtra(v != 0); }, [](const K& o) { return int64_t(o.Extra()); }, 1,
         false},
        {"lock state", [](K& o, int64_t v) { o.SetLockState(int(v)); },
         [](const K& o) { return int64_t(o.EffectiveLockSetting()); }, K::LockSettingOn, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int64_t before = c.field(*object);
        ASSERT_NE(before, c.value);

        // The stored value again: no command, no entry, no change counted.
        uint32_t counter = K::ChangeCounter();
        c.set(*object, before);
        EXPECT_EQ(manager.UndoCount(), 0);
        EXPECT_EQ(K::ChangeCounter(), counter);

        c.set(*object, c.value);
        EXPECT_EQ(c.field(*object), c.value);
        EXPECT_EQ(manager.UndoCount(), 1);
        EXPECT_EQ(K::ChangeCounter(), counter + (c.counted ? 1 : 0));

        ASSERT_TRUE(manager.Undo());
        EXPECT_EQ(c.field(*object), before);
        ASSERT_TRUE(manager.Redo());
        EXPECT_EQ(c.field(*object), c.value);
        ASSERT_TRUE(manager.Undo());
        manager.DiscardFrom(nullptr);
        ASSERT_EQ(manager.UndoCount(), 0);
    }
}

TEST_F(SettersTest, TouchSettersTakeTheTransactionTimeAndTheCurrentAuthor)
{
    model.SetCurrentAuthor(5);
    {
        VnDoTransaction::CurrentOrOwn transaction(&model);
        object->TouchModificator(&manager);
        object->TouchModificationTime(&manager);
        object->TouchReviewer(&manager);
        object->TouchReviewedTime(&manager);
    }
    EXPECT_EQ(manager.UndoCount(), 1);
    EXPECT_EQ(object->Modificator(), 5);
    EXPECT_EQ(object->Reviewer(), 5);
    EXPECT_EQ(object->Modified(), model.TransactionTime());
    EXPECT_EQ(object->Reviewed(), model.TransactionTime());
    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(object->Reviewer(), 0);
    EXPECT_EQ(object->Reviewed(), 0u);
}

TEST_F(SettersTest, ReviewChangesAreRepeatedInTheInstances)
{
    // Replication reaches the sinks of the component enclosing the changed object.
    TestObject component(&model, K::ComponentKind, root.get(), QStringLiteral("Part"));
    TestObject inner(&model, K::VariableKind, K::ChildOfComponent);
    inner.SetParent(&component);
    ReplicationSink sink(&component, &log);
    inner.SetReviewStatus(&manager, 3);
    inner.SetReviewedTime(&manager, 1700000000);
    inner.SetReviewer(&manager, 2);
    inner.SetReviewer(&manager, 2);
    EXPECT_EQ(log, (QStringList{"status 3", "time 1700000000", "reviewer 2"}));
}

TEST_F(SettersTest, ANewRoleInScenarioDropsTheScenarioNoteInTheSameEntry)
{
    model.DocumentationMap().SetDocumentation(object.get(), 2, QStringLiteral("note"));
    model.DocumentationMap().SetDocumentation(object.get(), 0, QStringLiteral("description"));
    object->DoSetRoleInScenario(&manager, 2);
    EXPECT_EQ(object->FindDocumentation(2), nullptr);
    ASSERT_NE(object->FindDocumentation(0), nullptr);
    EXPECT_EQ(manager.UndoCount(), 1);
    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(object->RoleInScenario(), 0);
    ASSERT_NE(object->FindDocumentation(2), nullptr);
    EXPECT_EQ(*object->FindDocumentation(2), QStringLiteral("note"));
}

TEST_F(SettersTest, AnOutParameterWithoutNumberSurvivesUndo)
{
    object->SetParTypeAndNumber(2, 255);
    EXPECT_EQ(object->ParType(), 2u);
    EXPECT_EQ(object->Number(), 255);
    object->SetParTypeAndNumber(1, 4);
    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(object->ParType(), 2u);
    EXPECT_EQ(object->Number(), 255);
    object->SetParTypeAndNumber(2, 255);
    EXPECT_EQ(manager.UndoCount(), 1);
}

TEST_F(SettersTest, MutatedAndExtraReachEveryDescendantButNotThoseOfComponents)
{
    TestObject submodel(&model, K::SubmodelKind, object.get(), QStringLiteral("Inner"));
    TestObject deep(&model, K::VariableKind, &submodel, QStringLiteral("Deep"));
    TestObject component(&model, K::ComponentKind, object.get(), QStringLiteral("Part"));
    TestObject inside(&model, K::VariableKind, &component, QStringLiteral("Inside"));
    object->SetMutatedAndExtraOfChildren(true, true);
    for (const K* reached : {static_cast<K*>(&submodel), static_cast<K*>(&deep), static_cast<K*>(&component)}) {
        EXPECT_TRUE(reached->Mutated()) << reached->DebugName().toStdString();
        EXPECT_TRUE(reached->Extra()) << reached->DebugName().toStdString();
    }
    EXPECT_FALSE(inside.Mutated());
    EXPECT_FALSE(inside.Extra());
    EXPECT_FALSE(object->Mutated());
}

// --- Definition locks -----------------------------------------------------------------------

TEST_F(SettersTest, LockDefinitionMapsTheLogicalToAState)
{
    struct Case {
        const char* name;
        VnLogical value;
        int setting;
        int64_t flags;
    };
    const Case cases[] = {
        {"undetermined", VnLogical(VnLogical::Empty), K::LockSettingAuto, K::LockAuto},
        {"true", VnLogical(VnLogical::True), K::LockSettingOn, K::LockStructure | K::LockOn},
        {"false", VnLogical(VnLogical::False), K::LockSettingOff, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        object->LockDefinition(c.value);
        EXPECT_EQ(object->EffectiveLockSetting(), c.setting);
        EXPECT_EQ(int64_t(object->Flags() & (K::LockStructure | K::LockOn | K::LockAuto)), c.flags);
        EXPECT_EQ(object->LockDefinitionValue().code, VnLogical::IsPlain(c.value.code) ? c.value.code : VnLogical::Empty);
        // The same value again changes and counts nothing.
        const int entries = manager.UndoCount();
        const uint32_t counter = K::ChangeCounter();
        object->LockDefinition(c.value);
        EXPECT_EQ(manager.UndoCount(), entries);
        EXPECT_EQ(K::ChangeCounter(), counter);
    }
}

TEST_F(SettersTest, ALockSetByTheUserOverridesTheStateReadFromAFile)
{
    // The reader records "Locked" as the stored state while the model loads.
    VnDeserializeContext context(manager, VnDeserializeContext::NewestVersion);
    model.SetLoading(true);
    object->SetProperty(QStringLiteral("Locked"), QByteArray::fromHex("00000003"), context);
    model.SetLoading(false);
    ASSERT_EQ(object->DefinitionLockOverride(), K::LockSettingOn);

    object->LockDefinition(VnLogical(VnLogical::False));
    EXPECT_EQ(object->DefinitionLockState(), K::LockSettingOff);
    EXPECT_FALSE(object->IsDefinitionLocked(false));
    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(object->DefinitionLockState(), K::LockSettingOn);
}

TEST_F(SettersTest, TheSelectionFilterStoresTheLockStateWithoutUndo)
{
    model.SetAppliesSelectionFilter(true);
    object->SetLockState(K::LockSettingStructure);
    EXPECT_EQ(object->DefinitionLockOverride(), K::LockSettingStructure);
    // A stored lock does not apply while the filter is read.
    EXPECT_EQ(object->DefinitionLockState(), K::LockSettingOff);
    model.SetAppliesSelectionFilter(false);
    EXPECT_EQ(object->DefinitionLockState(), K::LockSettingStructure);
    EXPECT_EQ(manager.UndoCount(), 0);
}

TEST_F(SettersTest, DiagramsOfAModelThatForcesLocksAreLocked)
{
    TestObject diagram(&model, K::DiagramKind, root.get(), QStringLiteral("Overview"));
    model.SetForcesDiagramLocks(true);
    EXPECT_EQ(diagram.DefinitionLockState(), K::LockSettingStructure);
    diagram.SetLockState(K::LockSettingOn);
    EXPECT_EQ(diagram.DefinitionLockState(), K::LockSettingOn);
    EXPECT_EQ(object->DefinitionLockState(), K::LockSettingOff);
}

TEST_F(SettersTest, TheLockFlagsAreReadAndWrittenDirectly)
{
    const std::pair<int, int64_t> states[] = {{K::LockSettingOff, 0},
                                              {K::LockSettingStructure, K::LockStructure},
                                              {K::LockSettingOn, K::LockStructure | K::LockOn},
                                              {K::LockSettingAuto, K::LockAuto}};
    for (const auto& [state, flags] : states) {
        object->SetLockFlags(state);
        EXPECT_EQ(int64_t(object->Flags() & (K::LockStructure | K::LockOn | K::LockAuto)), flags) << state;
        EXPECT_EQ(object->LockStateFromFlags(), state);
        EXPECT_EQ(object->IsLockDefaultFlag(), state == K::LockSettingAuto);
    }
    object->SetLockFlagsFromLogical(VnLogical(VnLogical::True));
    EXPECT_EQ(object->LockStateFromFlags(), K::LockSettingOn);
    object->SetLockFlagsFromLogical(VnLogical(VnLogical::Error));
    EXPECT_EQ(object->LockStateFromFlags(), K::LockSettingAuto);
    EXPECT_EQ(manager.UndoCount(), 0);
}

// --- Names ----------------------------------------------------------------------------------

TEST_F(SettersTest, SetNameNormalisesTheTextAndDoesNothingWhileReplaying)
{
    object->SetName(VnNameEntry(English(), QStringLiteral("  Net__sales\n\n rate_ "), 0), 1);
    EXPECT_EQ(object->Text(English(), 0), QStringLiteral("Net_sales rate"));
    EXPECT_EQ(manager.UndoCount(), 1);

    model.SetReplaying(true);
    object->SetName(VnNameEntry(English(), QStringLiteral("Other"), 0), 1);
    object->SetNameList(VnNameList{VnNameEntry(English(), QStringLiteral("Other"), 0)}, 1);
    model.SetReplaying(false);
    EXPECT_EQ(object->Text(English(), 0), QStringLiteral("Net_sales rate"));

    // The same list again: nothing.
    object->SetNameList(object->Names(), 1);
    EXPECT_EQ(manager.UndoCount(), 1);
}

TEST_F(SettersTest, NameFormsOfTheCurrentLocale)
{
    VnNameForms forms(English());
    forms.SetForm(0, QStringLiteral("Inventory"));
    forms.SetForm(1, QStringLiteral("Inv"));
    const uint32_t counter = K::ChangeCounter();
    object->SetNamesEach({forms});
    EXPECT_EQ(K::ChangeCounter(), counter + 1);
    EXPECT_EQ(object->Text(English(), 1), QStringLiteral("Inv"));

    object->SetCurrentNameForm(QStringLiteral("Stockpile"));
    EXPECT_EQ(object->Text(English(), 0), QStringLiteral("Stockpile"));
    EXPECT_EQ(object->Text(English(), 1), QStringLiteral("Inv"));
    EXPECT_EQ(object->LocalName(), QStringLiteral("Stockpile"));
    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(object->Text(English(), 0), QStringLiteral("Inventory"));
}

// A variable inside a component that belongs to a consolidation, and the consolidation's total.
class ConsolidationMirrorTest : public SettersTest
{
protected:
    ConsolidationMirrorTest()
    {
        component = std::make_unique<VnNamedComponent>(&model, root.get(), 0);
        component->ApplyName(VnNameEntry(English(), QStringLiteral("Branch"), 0), 0);
        member = std::make_unique<VnNamedVariable>(&model, component.get(), 0);
        member->ApplyName(VnNameEntry(English(), QStringLiteral("Sales"), 0), 0);
        total = std::make_unique<VnNamedVariable>(&model, root.get(), 0);
        total->ApplyName(VnNameEntry(English(), QStringLiteral("Sales"), 0), 0);
        model.Totals().AddConsolidation(total.get(), {member.get()});
    }

    VnNameEntry Revenue() const { return VnNameEntry(English(), QStringLiteral("Revenue"), 0); }

    std::unique_ptr<VnNamedComponent> component;
    std::unique_ptr<VnNamedVariable> member;
    std::unique_ptr<VnNamedVariable> total;
};

TEST_F(ConsolidationMirrorTest, ATrackedRenameReachesTheTotalFirst)
{
    ASSERT_TRUE(member->HasFlag(K::ChildOfComponent));
    K::SetEditTracking(true);
    member->SetName(Revenue(), 1);
    EXPECT_EQ(member->Text(English(), 0), QStringLiteral("Revenue"));
    EXPECT_EQ(total->Text(English(), 0), QStringLiteral("Revenue"));
    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(total->Text(English(), 0), QStringLiteral("Sales"));

    K::SetEditTracking(true);
    const VnNameList names{Revenue(), VnNameEntry(English(), QStringLiteral("Rev"), 1)};
    member->SetNameList(names, 2);
    EXPECT_TRUE(K::SameNamesExactly(total->Names(), names));
}

TEST_F(ConsolidationMirrorTest, NoMirrorWithoutTrackingOrInsideAnInstance)
{
    member->SetName(Revenue(), 1);
    EXPECT_EQ(total->Text(English(), 0), QStringLiteral("Sales"));

    VnNamedComponent source(&model, root.get(), 0);
    component->SetSource(&source);
    K::SetEditTracking(true);
    member->SetName(VnNameEntry(English(), QStringLiteral("Turnover"), 0), 1);
    component->SetSource(nullptr);
    EXPECT_EQ(total->Text(English(), 0), QStringLiteral("Sales"));
}

TEST_F(ConsolidationMirrorTest, NameFormsAreMirroredEvenWithoutTracking)
{
    VnNameForms forms(English());
    forms.SetForm(0, QStringLiteral("Revenue"));
    member->SetNames(forms);
    EXPECT_EQ(total->Text(English(), 0), QStringLiteral("Revenue"));
}

// --- Deletion -------------------------------------------------------------------------------

TEST_F(SettersTest, AnIndexIsRecordedAsDeletedWithoutACommand)
{
    TestObject index(&model, K::IndexKind, root.get(), QStringLiteral("i"));
    index.RegisterForLaterDestruction();
    EXPECT_EQ(manager.UndoCount(), 0);
    EXPECT_TRUE(model.DeletedObjects().contains(&index));
    object->RegisterForLaterDestruction();
    EXPECT_EQ(manager.UndoCount(), 1);
    EXPECT_TRUE(object->IsUnregistered());
}

}  // namespace
