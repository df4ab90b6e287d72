#include "VnObjectTestSupport.h"
#include "VnTestSupport.h"

#include "VnNamedObject.h"
#include "model/VnModel.h"
#include "model/VnNamedComponent.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnNamedObjectCommands.h"
#include "objects/VnNotifyFuns.h"
#include "objects/VnSymbolTable.h"
#include "tokens/VnDefinition.h"
#include "tokens/VnTokens.h"
#include "undo/VnDoTransaction.h"
#include "undo/VnUndoManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using K = VnNamedObject;
using Path = QVector<VnNamedObject*>;

class ReplicationTest;

// The definition of an instance: its token sequence holds the term that names the source.
class InstanceDefinition : public VnDefinition
{
public:
    using VnDefinition::VnDefinition;
    void WriteTokens(VnTokenlist&) const override {}
    bool HasTokens() const override { return false; }
    bool HasUnparsedText() const override { return false; }
};

// An object whose clone is an object of the same kind and names under the given parent.
class CopyingObject : public TestObject
{
public:
    CopyingObject(ReplicationTest* test, VnModel* model, int kind, uint32_t flags)
        : TestObject(model, kind, flags), mTest(test)
    {
    }
    VnNamedObject* Clone(VnNamedObject* parent) override;
    bool AsksForNameNotifications() const override { return true; }

private:
    ReplicationTest* mTest;
};

// An object made under its parent and registered there at once, as creators make them.
class BornUnderParent : public VnNamedObject
{
public:
    BornUnderParent(ReplicationTest* test, VnModel* model, int kind, VnNamedObject* parent, uint32_t flags)
        : VnNamedObject(model, flags, -1, 0), mKind(kind), mTest(test)
    {
        InitParent(parent);
        WhenCreated();
    }
    ~BornUnderParent() override { WhenDestroyed(); }
    int Kind() const override { return mKind; }
    VnNamedObject* Clone(VnNamedObject* parent) override;
    bool AsksForNameNotifications() const override { return true; }

private:
    int mKind;
    ReplicationTest* mTest;
};

class CopyingComponent : public VnNamedComponent
{
public:
    CopyingComponent(ReplicationTest* test, VnModel* model, VnNamedObject* parent, uint32_t flags)
        : VnNamedComponent(model, parent, flags), mTest(test)
    {
    }
    VnNamedObject* Clone(VnNamedObject* parent) override;
    bool AsksForNameNotifications() const override { return true; }

private:
    ReplicationTest* mTest;
};

// Records the functors that reach the component it watches, with their paths.
class FunctorLog : public VnNamedObjectSink
{
public:
    explicit FunctorLog(VnNamedObject* component) : VnNamedObjectSink(component) {}
    void ObjectDestroyed() override { Detach(); }
    void DefinitionChanged(const Path& path, NotifyDefinitionFun& fun) override
    {
        paths.append(path);
        funs.append(&fun);
        origins.append(VnNamedObject::NotificationOrigin());
        if (onFun)
            onFun(fun);
    }

    QVector<Path> paths;
    QVector<const NotifyDefinitionFun*> funs;  // valid only while the functor's sender runs
    QVector<VnNamedObject*> origins;
    std::function<void(NotifyDefinitionFun&)> onFun;
};

// Hears the notifications that replication sends to the objects of instances.
class TargetLog : public VnNamedObjectSink
{
public:
    explicit TargetLog(VnNamedObject* object) : VnNamedObjectSink(object) {}
    void ObjectDestroyed() override { Detach(); }
    void CloneBound(VnNamedObject* original) override { matched.append(original); }
    void ChildDeleted(VnNamedObject* child) override { deleted.append(child); }
    void MovedIntoComponent() override { ++movedIn; }

    QVector<VnNamedObject*> matched;
    QVector<VnNamedObject*> deleted;
    int movedIn = 0;
};

// Notes every target it reaches and whether the target was reached before in this change.
class RecordingFun : public VnNamedObjectSink::NotifyDefinitionFun
{
public:
    explicit RecordingFun(VnNamedObject* source) : NotifyDefinitionFun(source) {}
    void Apply(VnNamedObject* target, bool) override
    {
        targets.append(target);
        repeated.append(target->CheckChangeStamp());
        instances.append(Instance());
    }
    QVector<VnNamedObject*> targets;
    QVector<bool> repeated;
    QVector<VnNamedObject*> instances;
};

class ReplicationTest : public ::testing::Test
{
protected:
    ReplicationTest() : manager(&model), locales(*model.SymbolTable()->Locales())
    {
        root = Make(K::SubmodelKind, nullptr, "Model");
        Table().SetScopeRoot(VnSymbolTable::ModelRoot, root);
    }

    static uint32_t InsideFlag(const VnNamedObject* parent)
    {
        const bool inside = parent && (parent->Kind() == K::ComponentKind || parent->HasFlag(K::ChildOfComponent));
        return inside ? uint32_t(K::ChildOfComponent) : 0u;
    }
    VnNamedObject* Make(int kind, VnNamedObject* parent, const char* name, uint32_t flags = 0)
    {
        owned.push_back(std::make_unique<CopyingObject>(this, &model, kind, flags | InsideFlag(parent)));
        VnNamedObject* object = owned.back().get();
        object->SetParent(parent);
        if (*name)
            object->ApplyName(En(name), VnSymbolTable::RefuseClash);
        return object;
    }
    VnNamedComponent* MakeComponent(VnNamedObject* parent, const char* name)
    {
        owned.push_back(std::make_unique<CopyingComponent>(this, &model, parent, InsideFlag(parent)));
        auto* component = static_cast<VnNamedComponent*>(owned.back().get());
        if (*name)
            component->ApplyName(En(name), VnSymbolTable::RefuseClash);
        return component;
    }
    // Makes instance an instance of source: its definition names the source, so that a term
    // of it watches the source.
    void Link(VnNamedComponent* instance, VnNamedComponent* source)
    {
        instance->SetSource(source);
        definitions.push_back(std::make_unique<InstanceDefinition>(instance));
        sequences.push_back(std::make_unique<VnTokens::RTokens>(definitions.back().get()));
        terms.push_back(std::make_unique<VnTokens::RTokens::Term>(sequences.back().get(), source));
    }

public:
    // The copy of original under parent, with the same names, as the classes' clones make it.
    VnNamedObject* CopyOf(const VnNamedObject* original, VnNamedObject* parent)
    {
        VnNamedObject* copy = original->Kind() == K::ComponentKind
            ? static_cast<VnNamedObject*>(MakeComponent(parent, ""))
            : Make(original->Kind(), parent, "");
        for (const VnNameEntry& entry : original->Names())
            copy->AddNameEntry(entry);
        return copy;
    }

protected:
    VnNameEntry En(const char* text, int form = 0) const
    {
        return VnNameEntry(locales.DefaultLocale(), QString::fromUtf8(text), form);
    }
    QString NameOf(const VnNamedObject* object) const { return object->Text(locales.DefaultLocale(), 0); }
    VnNamedObject* Find(const VnNamedObject* scope, const char* name) const
    {
        return model.SymbolTable()->FindInScope(scope, En(name), true);
    }
    VnSymbolTable& Table() { return *model.SymbolTable(); }
    // A user's change: a new change counter, then the command in its own transaction.
    void Change(VnUndoUnit& command)
    {
        VnNamedObject::BumpChangeCounter();
        VnDoTransaction::CurrentOrOwn transaction(&model);
        transaction.DoOrThrow(command);
    }
    void Rename(VnNamedObject* object, const char* name)
    {
        VnNamedObject::SetNameCommand command(object, En(name), 1);
        Change(command);
    }

    VnModel model;
    VnUndoManager manager;
    VnLocaleCollection& locales;
    std::vector<std::unique_ptr<VnNamedObject>> owned;
    std::vector<std::unique_ptr<InstanceDefinition>> definitions;
    std::vector<std::unique_ptr<VnTokens::RTokens>> sequences;
    std::vector<std::unique_ptr<VnTokens::RTokens::Term>> terms;
    VnNamedObject* root = nullptr;
};

VnNamedObject* CopyingObject::Clone(VnNamedObject* parent)
{
    return mTest->CopyOf(this, parent);
}

VnNamedObject* CopyingComponent::Clone(VnNamedObject* parent)
{
    return mTest->CopyOf(this, parent);
}

VnNamedObject* BornUnderParent::Clone(VnNamedObject* parent)
{
    return mTest->CopyOf(this, parent);
}

// --- the path to the enclosing component

TEST_F(ReplicationTest, TheEnclosingComponentHearsThePathUpToItUnderItsOwnOrigin)
{
    VnNamedComponent* plant = MakeComponent(root, "Plant");
    VnNamedObject* area = Make(K::SubmodelKind, plant, "Area");
    VnNamedObject* flow = Make(K::VariableKind, area, "Flow");
    FunctorLog log(plant);
    FunctorLog areaLog(area);

    VnNamedObject::BumpChangeCounter();
    RecordingFun fun(flow);
    flow->NotifyDefinitionChange(fun);
    ASSERT_EQ(log.paths.size(), 1);
    EXPECT_EQ(log.paths[0], (Path{flow, area}));
    EXPECT_EQ(log.funs[0], &fun);
    EXPECT_EQ(log.origins[0], plant);
    EXPECT_TRUE(areaLog.paths.isEmpty());
    EXPECT_EQ(VnNamedObject::NotificationOrigin(), nullptr);
}

TEST_F(ReplicationTest, NothingIsReplicatedOutsideComponentsForScenarioCopiesWhileLoadingOrReplaying)
{
    VnNamedComponent* plant = MakeComponent(root, "Plant");
    VnNamedObject* outside = Make(K::VariableKind, root, "Outside");
    VnNamedObject* copy = Make(K::VariableKind, plant, "Copy", K::ScenarioCopy);
    VnNamedObject* flow = Make(K::VariableKind, plant, "Flow");
    FunctorLog log(plant);
    FunctorLog rootLog(root);

    RecordingFun outsideFun(outside);
    outside->NotifyDefinitionChange(outsideFun);
    RecordingFun copyFun(copy);
    copy->NotifyDefinitionChange(copyFun);
    model.SetLoadDepth(1);
    RecordingFun loadingFun(flow);
    flow->NotifyDefinitionChange(loadingFun);
    model.SetLoadDepth(0);
    EXPECT_TRUE(log.paths.isEmpty());
    EXPECT_TRUE(rootLog.paths.isEmpty());

    // Undo and redo of a replicated change send nothing.
    VnNamedObject::LockChildrenCommand lock(flow, true);
    Change(lock);
    ASSERT_EQ(log.paths.size(), 1);
    ASSERT_TRUE(manager.Undo());
    ASSERT_TRUE(manager.Redo());
    EXPECT_EQ(log.paths.size(), 1);
}

TEST_F(ReplicationTest, ASinkThatDetachesItselfDoesNotStopTheBroadcast)
{
    VnNamedComponent* plant = MakeComponent(root, "Plant");
    VnNamedObject* flow = Make(K::VariableKind, plant, "Flow");
    FunctorLog first(plant);
    FunctorLog second(plant);
    first.onFun = [&](VnNamedObjectSink::NotifyDefinitionFun&) {
        first.Detach();
        second.Detach();
    };
    second.onFun = [&](VnNamedObjectSink::NotifyDefinitionFun&) {
        first.Detach();
        second.Detach();
    };
    FunctorLog third(plant);
    RecordingFun fun(flow);
    flow->NotifyDefinitionChange(fun);
    // Whichever went first took the other out; the one left outside the pair still heard it.
    EXPECT_EQ(first.paths.size() + second.paths.size(), 1);
    EXPECT_EQ(third.paths.size(), 1);
}

// Refuses every target, as a refused name in mode 1 does.
class RefusingFun : public VnNamedObjectSink::NotifyDefinitionFun
{
public:
    using NotifyDefinitionFun::NotifyDefinitionFun;
    void Apply(VnNamedObject*, bool) override
    {
        originWhileApplied = VnNamedObject::NotificationOrigin();
        throw VnUserException(QString(), QStringLiteral("refused"));
    }
    VnNamedObject* originWhileApplied = nullptr;
};

TEST_F(ReplicationTest, AFailingApplyLeavesThroughTheCallerWithTheOriginRestored)
{
    VnNamedComponent* plant = MakeComponent(root, "Plant");
    VnNamedObject* flow = Make(K::VariableKind, plant, "Flow");
    VnNamedComponent* copy = MakeComponent(root, "Plant copy");
    Make(K::VariableKind, copy, "Flow");
    Link(copy, plant);

    VnNamedObject::BumpChangeCounter();
    RefusingFun fun(flow);
    EXPECT_THROW(flow->NotifyDefinitionChange(fun), VnUserException);
    EXPECT_EQ(fun.originWhileApplied, plant);
    EXPECT_EQ(fun.Instance(), copy);
    EXPECT_EQ(VnNamedObject::NotificationOrigin(), nullptr);
}

// --- instances

TEST_F(ReplicationTest, ARenameReachesTheInstanceAndIsUndoneWithIt)
{
    VnNamedComponent* plant = MakeComponent(root, "Plant");
    VnNamedObject* flow = Make(K::VariableKind, Make(K::SubmodelKind, plant, "Area"), "Flow");
    VnNamedComponent* copy = MakeComponent(root, "Plant copy");
    VnNamedObject* copyFlow = Make(K::VariableKind, Make(K::SubmodelKind, copy, "Area"), "Flow");
    Link(copy, plant);

    Rename(flow, "Inflow");
    EXPECT_EQ(NameOf(copyFlow), QStringLiteral("Inflow"));
    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(NameOf(flow), QStringLiteral("Flow"));
    EXPECT_EQ(NameOf(copyFlow), QStringLiteral("Flow"));
}

TEST_F(ReplicationTest, ANestedComponentsChangeReachesTheInstancesOfBothOnce)
{
    VnNamedComponent* outer = MakeComponent(root, "Site");
    VnNamedComponent* inner = MakeComponent(outer, "Pump");
    VnNamedObject* rate = Make(K::VariableKind, inner, "Rate");
    // An instance of the inner component beside it, and an instance of the outer one with its
    // copy of the inner component.
    VnNamedComponent* pumpCopy = MakeComponent(outer, "Pump copy");
    VnNamedObject* pumpCopyRate = Make(K::VariableKind, pumpCopy, "Rate");
    VnNamedComponent* siteCopy = MakeComponent(root, "Site copy");
    VnNamedComponent* innerCopy = MakeComponent(siteCopy, "Pump");
    VnNamedObject* innerCopyRate = Make(K::VariableKind, innerCopy, "Rate");
    Link(pumpCopy, inner);
    Link(siteCopy, outer);

    VnNamedObject::BumpChangeCounter();
    RecordingFun fun(rate);
    rate->NotifyDefinitionChange(fun);
    ASSERT_EQ(fun.targets.size(), 2);
    EXPECT_TRUE(fun.targets.contains(pumpCopyRate));
    EXPECT_TRUE(fun.targets.contains(innerCopyRate));
    EXPECT_EQ(fun.repeated, (QVector<bool>{false, false}));
    EXPECT_EQ(fun.instances[fun.targets.indexOf(pumpCopyRate)], pumpCopy);
    EXPECT_EQ(fun.instances[fun.targets.indexOf(innerCopyRate)], siteCopy);
    // The inner component was stamped on the way up: the same change does not go up twice.
    EXPECT_EQ(inner->ChangeStamp(), VnNamedObject::ChangeCounter());
    RecordingFun again(rate);
    rate->NotifyDefinitionChange(again);
    EXPECT_EQ(again.targets, (QVector<VnNamedObject*>{pumpCopyRate}));

    // Through the real functor each object is renamed once and the instance of the inner
    // component, lying inside the outer one, passes the rename on to the outer instance too.
    Rename(rate, "Speed");
    EXPECT_EQ(NameOf(pumpCopyRate), QStringLiteral("Speed"));
    EXPECT_EQ(NameOf(innerCopyRate), QStringLiteral("Speed"));
}

TEST_F(ReplicationTest, NameListsAndFiveFormsReachTheInstanceOnlyWhenTheyChange)
{
    VnNamedComponent* plant = MakeComponent(root, "Plant");
    VnNamedObject* flow = Make(K::VariableKind, plant, "Flow");
    VnNamedComponent* copy = MakeComponent(root, "Plant copy");
    VnNamedObject* copyFlow = Make(K::VariableKind, copy, "Flow");
    Link(copy, plant);
    FunctorLog log(plant);

    VnNamedObject::SetNameListCommand list(flow, {En("Inflow"), En("In", 1)}, 1);
    Change(list);
    EXPECT_EQ(NameOf(copyFlow), QStringLiteral("Inflow"));
    EXPECT_EQ(copyFlow->Text(locales.DefaultLocale(), 1), QStringLiteral("In"));
    VnNamedObject::SetNameListCommand same(flow, flow->Names(), 1);
    Change(same);
    EXPECT_EQ(log.paths.size(), 1);

    VnNameForms forms(locales.DefaultLocale());
    forms.SetForm(0, QStringLiteral("Supply"));
    forms.SetForm(2, QStringLiteral("Supplies"));
    VnNamedObject::SetNamesCommand names(flow, forms, 1);
    Change(names);
    EXPECT_EQ(NameOf(copyFlow), QStringLiteral("Supply"));
    EXPECT_EQ(copyFlow->Text(locales.DefaultLocale(), 2), QStringLiteral("Supplies"));
    EXPECT_TRUE(copyFlow->Text(locales.DefaultLocale(), 1).isEmpty());

    // Undone with the source, in one step.
    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(NameOf(copyFlow), QStringLiteral("Inflow"));
}

TEST_F(ReplicationTest, AMissedRenameMatchesTheInstancesExtraObjectAfterwards)
{
    VnNamedComponent* plant = MakeComponent(root, "Plant");
    VnNamedObject* flow = Make(K::VariableKind, plant, "Flow");
    VnNamedComponent* copy = MakeComponent(root, "Plant copy");
    VnNamedObject* extra = Make(K::VariableKind, copy, "Inflow");
    VnNamedObject::SetIsExtraCommand markExtra(extra, true);
    Change(markExtra);
    Link(copy, plant);
    TargetLog targetLog(extra);

    Rename(flow, "Inflow");
    EXPECT_FALSE(extra->Extra());
    EXPECT_FALSE(extra->Mutated());
    EXPECT_EQ(targetLog.matched, (QVector<VnNamedObject*>{flow}));
    EXPECT_EQ(NameOf(extra), QStringLiteral("Inflow"));
}

TEST_F(ReplicationTest, LocksFollowTheComponentAndAnAutomaticLockStaysAutomatic)
{
    VnNamedComponent* plant = MakeComponent(root, "Plant");
    VnNamedObject* flow = Make(K::VariableKind, plant, "Flow");
    VnNamedComponent* copy = MakeComponent(root, "Plant copy");
    VnNamedObject* copyFlow = Make(K::VariableKind, copy, "Flow");
    Link(copy, plant);
    for (int state : {3, 4, 1, 0}) {
        SCOPED_TRACE(state);
        VnNamedObject::LockDefinitionCommand lock(flow, state);
        Change(lock);
        EXPECT_EQ(copyFlow->EffectiveLockSetting(), state);
    }
}

TEST_F(ReplicationTest, ANewlyNamedObjectIsClonedIntoTheInstances)
{
    VnNamedComponent* plant = MakeComponent(root, "Plant");
    VnNamedObject* area = Make(K::SubmodelKind, plant, "Area");
    VnNamedComponent* copy = MakeComponent(root, "Plant copy");
    Link(copy, plant);

    VnNamedObject::BumpChangeCounter();
    Make(K::VariableKind, area, "Flow");
    VnNamedObject* copyArea = Find(copy, "Area");
    ASSERT_NE(copyArea, nullptr);
    EXPECT_EQ(copyArea->Kind(), K::SubmodelKind);
    VnNamedObject* copyFlow = Find(copyArea, "Flow");
    ASSERT_NE(copyFlow, nullptr);
    EXPECT_EQ(copyFlow->Kind(), K::VariableKind);
    EXPECT_TRUE(copyFlow->HasFlag(K::ChildOfComponent));
    EXPECT_EQ(copyFlow->ChangeStamp(), VnNamedObject::ChangeCounter());

    // An existing counterpart takes the source's spelling instead.
    VnNamedObject* copyLevel = Make(K::VariableKind, copy, "LEVEL");
    VnNamedObject::BumpChangeCounter();
    Make(K::VariableKind, plant, "Level");
    EXPECT_EQ(Find(copy, "Level"), copyLevel);
    EXPECT_EQ(NameOf(copyLevel), QStringLiteral("Level"));
}

TEST_F(ReplicationTest, AnObjectReachesTheInstancesOnceWhenItIsFirstNamed)
{
    VnNamedComponent* plant = MakeComponent(root, "Plant");
    VnNamedComponent* copy = MakeComponent(root, "Plant copy");
    Link(copy, plant);
    FunctorLog log(plant);
    int inserted = 0;
    log.onFun = [&inserted](VnNamedObjectSink::NotifyDefinitionFun& fun) {
        if (dynamic_cast<VnNotifyChildInsertedFun*>(&fun))
            ++inserted;
    };
    struct Case {
        const char* name;
        uint32_t flags;
        bool tracking;
        int atCreation;  // insertions sent while the object is created
        int inAll;       // and after it was named too
    };
    const Case cases[] = {
        {"named at creation", K::GeneratedName, true, 1, 1},
        {"named at creation, edits untracked", K::GeneratedName, false, 0, 0},
        {"nameless until named", 0, true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        inserted = 0;
        const int before = copy->Children().size();
        K::SetEditTracking(c.tracking);
        VnNamedObject::BumpChangeCounter();
        owned.push_back(std::make_unique<BornUnderParent>(this, &model, K::VariableKind, plant,
                                                          c.flags | K::ChildOfComponent));
        K::SetEditTracking(false);
        VnNamedObject* object = owned.back().get();
        EXPECT_EQ(inserted, c.atCreation);
        EXPECT_EQ(copy->Children().size(), before + c.atCreation);

        // Naming it afterwards sends the insertion only for an object that had no name yet.
        VnNamedObject::BumpChangeCounter();
        object->ApplyName(En(c.name), VnSymbolTable::RefuseClash);
        EXPECT_EQ(inserted, c.inAll);
        EXPECT_EQ(copy->Children().size(), before + c.inAll);
        const VnNamedObject* counterpart = Find(copy, c.name);
        EXPECT_EQ(counterpart ? counterpart->Kind() : -1, c.inAll == 1 ? K::VariableKind : -1);
    }
}

TEST_F(ReplicationTest, FunctorsThatMayNotCreateStopAtAMissingObject)
{
    VnNamedComponent* plant = MakeComponent(root, "Plant");
    VnNamedObject* flow = Make(K::VariableKind, Make(K::SubmodelKind, plant, "Area"), "Flow");
    VnNamedComponent* copy = MakeComponent(root, "Plant copy");
    Make(K::VariableKind, copy, "Area");  // of another kind
    Link(copy, plant);
    const int children = copy->Children().size();

    VnNamedObject::BumpChangeCounter();
    RecordingFun fun(flow);
    flow->NotifyDefinitionChange(fun);
    EXPECT_TRUE(fun.targets.isEmpty());
    EXPECT_EQ(copy->Children().size(), children);
}

// --- moves

TEST_F(ReplicationTest, MovingBetweenComponentsDeletesInTheFirstsInstancesAndInsertsInTheSeconds)
{
    VnNamedComponent* pump = MakeComponent(root, "Pump");
    VnNamedComponent* tank = MakeComponent(root, "Tank");
    VnNamedObject* flow = Make(K::VariableKind, pump, "Flow");
    VnNamedComponent* pumpCopy = MakeComponent(root, "Pump copy");
    VnNamedObject* pumpCopyFlow = Make(K::VariableKind, pumpCopy, "Flow");
    VnNamedComponent* tankCopy = MakeComponent(root, "Tank copy");
    Link(pumpCopy, pump);
    Link(tankCopy, tank);
    TargetLog deletedLog(pumpCopyFlow);
    TargetLog movedLog(flow);

    VnNamedObject::BumpChangeCounter();
    flow->MoveTo(tank);
    EXPECT_EQ(flow->Parent(), tank);
    EXPECT_EQ(deletedLog.deleted, (QVector<VnNamedObject*>{flow}));
    VnNamedObject* tankCopyFlow = Find(tankCopy, "Flow");
    ASSERT_NE(tankCopyFlow, nullptr);
    EXPECT_EQ(movedLog.movedIn, 1);
    EXPECT_TRUE(flow->HasFlag(K::ChildOfComponent));

    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(flow->Parent(), pump);
}

TEST_F(ReplicationTest, MovingInsideAComponentMovesTheInstancesCounterpartAlike)
{
    VnNamedComponent* plant = MakeComponent(root, "Plant");
    VnNamedObject* from = Make(K::SubmodelKind, Make(K::SubmodelKind, plant, "West"), "Inlet");
    VnNamedObject* to = Make(K::SubmodelKind, Make(K::SubmodelKind, plant, "East"), "Outlet");
    VnNamedObject* flow = Make(K::VariableKind, from, "Flow");
    VnNamedComponent* copy = MakeComponent(root, "Plant copy");
    VnNamedObject* copyFrom = Make(K::SubmodelKind, Make(K::SubmodelKind, copy, "West"), "Inlet");
    VnNamedObject* copyTo = Make(K::SubmodelKind, Make(K::SubmodelKind, copy, "East"), "Outlet");
    VnNamedObject* copyFlow = Make(K::VariableKind, copyFrom, "Flow");
    Link(copy, plant);
    FunctorLog log(plant);
    int levels = -1;
    Path newParentPath;
    log.onFun = [&](VnNamedObjectSink::NotifyDefinitionFun& fun) {
        const auto* moved = dynamic_cast<VnNotifyChildMovedFun*>(&fun);
        ASSERT_NE(moved, nullptr);
        levels = moved->Levels();
        newParentPath = moved->NewParentPath();
    };

    flow->BumpAndMoveTo(to);
    EXPECT_EQ(flow->Parent(), to);
    EXPECT_EQ(copyFlow->Parent(), copyTo);
    ASSERT_EQ(log.paths.size(), 1);
    EXPECT_EQ(levels, 2);
    EXPECT_EQ(newParentPath, (Path{to->Parent(), to}));
}

TEST_F(ReplicationTest, AParameterLeavingItsComponentLosesItsParameterRole)
{
    VnNamedComponent* plant = MakeComponent(root, "Plant");
    VnNamedObject* input = Make(K::VariableKind, plant, "Input");
    VnNamedObject* inner = Make(K::VariableKind, input, "Inner");
    VnNamedObject::SetParTypeAndNumberCommand role(input, 1, 3);
    Change(role);
    QStringList log;
    LoggingSink sink(input, &log, QStringLiteral("input"));

    input->MoveTo(root);
    EXPECT_EQ(input->ParType(), 0u);
    EXPECT_EQ(input->Number(), 0);
    EXPECT_FALSE(input->HasFlag(K::ChildOfComponent));
    EXPECT_FALSE(inner->HasFlag(K::ChildOfComponent));
    EXPECT_TRUE(log.contains(QStringLiteral("input:structure")));

    input->MoveTo(plant);
    EXPECT_TRUE(input->HasFlag(K::ChildOfComponent));
    EXPECT_TRUE(inner->HasFlag(K::ChildOfComponent));
}

// --- synchronising and refreshing instances

TEST_F(ReplicationTest, SynchronisingMarksOrRemovesWhatTheSourceLacks)
{
    for (bool mutableInstance : {true, false}) {
        SCOPED_TRACE(mutableInstance);
        VnNamedComponent* plant = MakeComponent(root, mutableInstance ? "Plant A" : "Plant B");
        Make(K::VariableKind, plant, "Flow");
        VnNamedComponent* copy = MakeComponent(root, mutableInstance ? "Copy A" : "Copy B");
        VnNamedObject* own = Make(K::SubmodelKind, copy, "Own");
        VnNamedObject* below = Make(K::VariableKind, own, "Below");

        copy->SyncInstanceWithComponent(plant, mutableInstance);
        EXPECT_NE(Find(copy, "Flow"), nullptr);
        EXPECT_EQ(own->Extra(), mutableInstance);
        EXPECT_EQ(below->Extra(), mutableInstance);
        EXPECT_EQ(own->IsMarkedForDeletion(), !mutableInstance);
    }
}

TEST_F(ReplicationTest, RefreshingAChainOfInstancesRefreshesTheInnerSourceFirstAndEachOnce)
{
    VnNamedComponent* original = MakeComponent(root, "Original");
    Make(K::VariableKind, original, "Flow");
    VnNamedComponent* first = MakeComponent(root, "First");
    VnNamedComponent* second = MakeComponent(root, "Second");
    first->SetSource(original);
    second->SetSource(first);

    VnNamedObject::RefreshState state;
    state.requested.insert(first);
    EXPECT_TRUE(VnNamedObject::RefreshInstance(state, second));
    EXPECT_NE(Find(first, "Flow"), nullptr);
    EXPECT_NE(Find(second, "Flow"), nullptr);
    EXPECT_EQ(state.refreshed, (QSet<VnNamedObject*>{first, second}));
    EXPECT_FALSE(VnNamedObject::RefreshInstance(state, original));

    // Nothing requested, nothing refreshed.
    VnNamedObject::RefreshState idle;
    EXPECT_FALSE(VnNamedObject::RefreshInstance(idle, second));
    EXPECT_TRUE(idle.refreshed.isEmpty());
}

TEST_F(ReplicationTest, TheDiagramsBelowAnObjectHearThatAnObjectWasReplaced)
{
    struct DiagramLog : VnNamedObjectSink {
        using VnNamedObjectSink::VnNamedObjectSink;
        void ObjectDestroyed() override { Detach(); }
        void DiagramObjectChanged(VnNamedObject* previous, VnNamedObject* replacement) override
        {
            heard.append(qMakePair(previous, replacement));
        }
        QVector<QPair<VnNamedObject*, VnNamedObject*>> heard;
    };
    VnNamedComponent* plant = MakeComponent(root, "Plant");
    VnNamedObject* diagram = Make(K::DiagramKind, plant, "Main");
    VnNamedObject* area = Make(K::SubmodelKind, plant, "Area");
    VnNamedObject* inner = Make(K::DiagramKind, area, "Detail");
    VnNamedObject* flow = Make(K::VariableKind, area, "Flow");
    DiagramLog top(diagram);
    DiagramLog below(inner);
    DiagramLog notDiagram(flow);

    plant->TellDiagramsObjectReplaced(flow, area);
    const QVector<QPair<VnNamedObject*, VnNamedObject*>> once{qMakePair(flow, area)};
    EXPECT_EQ(top.heard, once);
    EXPECT_EQ(below.heard, once);
    EXPECT_TRUE(notDiagram.heard.isEmpty());
}

// --- parameters

TEST_F(ReplicationTest, ParametersAreListedFromTheComponentsDescendants)
{
    VnNamedComponent* plant = MakeComponent(root, "Plant");
    auto parameter = [&](VnNamedObject* parent, const char* name, uint32_t type, int number) {
        VnNamedObject* object = Make(K::VariableKind, parent, name);
        VnNamedObject::SetParTypeAndNumberCommand role(object, type, number);
        Change(role);
        return object;
    };
    VnNamedObject* area = Make(K::SubmodelKind, plant, "Area");
    VnNamedObject* rate = parameter(plant, "Rate", 1, 1);
    VnNamedObject* below = parameter(rate, "Below", 1, 2);  // inside a parameter: not listed
    VnNamedObject* size = parameter(area, "Size", 1, 0);
    VnNamedObject* output = parameter(plant, "Output", 2, 255);
    VnNamedObject* numbered = parameter(area, "Total", 2, 4);
    VnNamedComponent* nested = MakeComponent(plant, "Nested");
    parameter(nested, "Hidden", 1, 5);
    VnNamedObject* outside = parameter(root, "Outside", 1, 1);

    // Children in the model's order: the submodel made first is searched first.
    EXPECT_EQ(plant->InParameters(), (Path{size, rate}));
    EXPECT_EQ(plant->OutParameters(), (Path{numbered, output}));
    EXPECT_TRUE(plant->HasInParameters());
    EXPECT_TRUE(area->InParameters().isEmpty());
    EXPECT_FALSE(area->HasInParameters());

    Path in;
    Path out;
    plant->NumberedParameters(in, out);
    EXPECT_EQ(in, (Path{rate, below}));
    EXPECT_EQ(out, (Path{output}));

    QVector<QPair<VnNamedObject*, VnNamedObject*>> pairs{{nullptr, nullptr}};
    VnNamedObject::LinkEndpoints(plant, outside, pairs);
    using Pair = QPair<VnNamedObject*, VnNamedObject*>;
    EXPECT_EQ(pairs, (QVector<Pair>{{numbered, nullptr}, {output, nullptr}, {nullptr, outside}}));
    VnNamedObject::LinkEndpoints(outside, plant, pairs);
    EXPECT_EQ(pairs, (QVector<Pair>{{outside, nullptr}, {nullptr, size}, {nullptr, rate}}));
    VnNamedObject::LinkEndpoints(area, area, pairs);
    EXPECT_TRUE(pairs.isEmpty());
}

// --- sink walkers

// Answers the walkers' queries as configured.
class AnsweringSink : public VnNamedObjectSink
{
public:
    AnsweringSink(VnNamedObject* object, int value) : VnNamedObjectSink(object), mValue(value) {}
    void ObjectDestroyed() override { Detach(); }
    int UseCount() const override { return mValue; }
    bool AnswersQuery() override { return answers; }
    bool RefersTo(const VnNamedObject* object) override { return object == refersTo; }
    void AddCounts(int& first, int& second) override
    {
        first += mValue;
        second += 1;
    }
    void AddToPair(double& first, double& second) override
    {
        first += mValue / 2.0;
        second -= 1;
    }
    bool Retarget(VnNamedObject*) override { return moves; }
    bool Sweep() override
    {
        ++sweeps;
        // Leaves on its first sweep and reports the change.
        if (sweepsOnce && sweeps == 1) {
            Detach();
            return true;
        }
        return false;
    }

    bool answers = false;
    const VnNamedObject* refersTo = nullptr;
    bool moves = true;
    bool sweepsOnce = false;
    int sweeps = 0;

private:
    int mValue;
};

TEST_F(ReplicationTest, SinkWalkersAskEverySinkAndSumTheirAnswers)
{
    VnNamedObject* flow = Make(K::VariableKind, root, "Flow");
    VnNamedObject* other = Make(K::VariableKind, root, "Other");
    EXPECT_FALSE(flow->AnySinkAnswers());
    EXPECT_EQ(flow->SumSinkValues(), 0);

    AnsweringSink two(flow, 2);
    AnsweringSink five(flow, 5);
    EXPECT_FALSE(flow->AnySinkAnswers());
    five.answers = true;
    EXPECT_TRUE(flow->AnySinkAnswers());
    EXPECT_FALSE(flow->AnySinkRefersTo(other));
    two.refersTo = other;
    EXPECT_TRUE(flow->AnySinkRefersTo(other));
    EXPECT_EQ(flow->SumSinkValues(), 7);

    int first = 100;
    int second = 100;
    flow->SumSinkCounts(first, second);
    EXPECT_EQ(first, 7);
    EXPECT_EQ(second, 2);
    double sum = 9;
    double count = 9;
    flow->AccumulateSinkPairs(sum, count);
    EXPECT_DOUBLE_EQ(sum, 3.5);
    EXPECT_DOUBLE_EQ(count, -2);

    // A sink that changed the sinks makes the sweep start again until a walk meets none.
    two.sweepsOnce = true;
    flow->SweepSinks();
    EXPECT_EQ(two.Object(), nullptr);
    EXPECT_EQ(flow->Sinks().size(), 1);
    EXPECT_EQ(two.sweeps, 1);
    // Once or, when it came before the sink that left, twice.
    EXPECT_GE(five.sweeps, 1);
    EXPECT_LE(five.sweeps, 2);

    // Only the sinks that accept the new object move to it.
    five.moves = false;
    AnsweringSink mover(flow, 1);
    flow->RetargetSinks(other);
    EXPECT_EQ(five.Object(), flow);
    EXPECT_EQ(mover.Object(), other);
    EXPECT_TRUE(other->Sinks().contains(&mover));
    EXPECT_FALSE(flow->Sinks().contains(&mover));
}

}  // namespace
