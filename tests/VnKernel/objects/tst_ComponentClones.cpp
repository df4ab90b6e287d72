#include "VnObjectTestSupport.h"
#include "VnTestSupport.h"

#include "VnNamedObject.h"
#include "model/VnModel.h"
#include "model/VnNamedComponent.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnNamedObjectCommands.h"
#include "objects/VnSymbolTable.h"
#include "types/VnNamedElement.h"
#include "types/VnNamedType.h"
#include "undo/VnUndoManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using K = VnNamedObject;
using Pairs = QVector<QPair<VnNamedObject*, VnNamedObject*>>;

class CloneTest;

// A test object whose clone is an object of the same kind with the same names.
class CloneableObject : public TestObject
{
public:
    CloneableObject(CloneTest* test, VnModel* model, int kind, uint32_t flags)
        : TestObject(model, kind, flags), mTest(test)
    {
    }
    VnNamedObject* Clone(VnNamedObject* parent) override;

private:
    CloneTest* mTest;
};

// A component whose clone is an empty component with the same names.
class CloneableComponent : public VnNamedComponent
{
public:
    CloneableComponent(CloneTest* test, VnModel* model, VnNamedObject* parent, uint32_t flags)
        : VnNamedComponent(model, parent, flags), mTest(test)
    {
    }
    VnNamedObject* Clone(VnNamedObject* parent) override;

private:
    CloneTest* mTest;
};

class CloneTest : public ::testing::Test
{
protected:
    CloneTest() : manager(&model), locales(*model.SymbolTable()->Locales())
    {
        builtIns = Make(K::SubmodelKind, nullptr, "Built-ins");
        root = Make(K::SubmodelKind, nullptr, "Model");
        Table().SetScopeRoot(VnSymbolTable::BuiltInsRoot, builtIns);
        Table().SetScopeRoot(VnSymbolTable::ModelRoot, root);
    }
    ~CloneTest() override { VnNamedObject::ResetDisplayStates(); }

    template <typename Object>
    Object* Keep(std::unique_ptr<Object> object, VnNamedObject* parent, const QString& name)
    {
        Object* raw = object.get();
        owned.push_back(std::move(object));
        if (parent && raw->Parent() != parent)
            raw->SetParent(parent);
        // Entered through the name operation, so that lookups find it.
        if (!name.isEmpty())
            raw->ApplyName(VnNameEntry(locales.DefaultLocale(), name, 0), 0);
        return raw;
    }
    VnNamedObject* Make(int kind, VnNamedObject* parent, const QString& name, uint32_t flags = 0)
    {
        return Keep(std::make_unique<CloneableObject>(this, &model, kind, flags), parent, name);
    }
    VnNamedComponent* MakeComponent(VnNamedObject* parent, const QString& name, uint32_t flags = 0)
    {
        return Keep(std::make_unique<CloneableComponent>(this, &model, parent, flags), parent, name);
    }
    VnNamedType* MakeType(VnNamedObject* parent, const QString& name, const QString& definition)
    {
        VnNamedType* type = Keep(std::make_unique<VnNamedType>(parent, K::ChildOfComponent), parent, name);
        type->Definition()->SetTextInLocale(definition, locales.DefaultLocale());
        return type;
    }
    VnNamedObject* Find(const VnNamedObject* scope, const QString& name) const
    {
        return model.SymbolTable()->FindInScope(scope, VnNameEntry(locales.DefaultLocale(), name, 0), true);
    }
    void SetMutated(VnNamedObject* object)
    {
        VnNamedObject::SetIsMutatedCommand command(object, true);
        command.Do(manager);
    }
    VnSymbolTable& Table() { return *model.SymbolTable(); }

    // A source component and its clone, side by side under the model root.
    void MakeComponents(const QString& suffix = QString())
    {
        source = MakeComponent(root, QStringLiteral("Pump") + suffix);
        clone = MakeComponent(root, QStringLiteral("Pump copy") + suffix);
        clone->SetSource(source);
    }

public:
    VnNamedObject* CloneOf(const VnNamedObject* original, VnNamedObject* parent, bool component)
    {
        VnNamedObject* copy = component ? static_cast<VnNamedObject*>(MakeComponent(parent, QString()))
                                        : Make(original->Kind(), parent, QString(), original->Flags());
        for (const VnNameEntry& entry : original->Names())
            copy->ApplyName(entry, 0);
        return copy;
    }

protected:
    VnModel model;
    VnUndoManager manager;
    VnLocaleCollection& locales;
    std::vector<std::unique_ptr<VnNamedObject>> owned;
    std::vector<std::unique_ptr<LoggingSink>> sinks;
    QStringList log;
    VnNamedObject* builtIns = nullptr;
    VnNamedObject* root = nullptr;
    VnNamedComponent* source = nullptr;
    VnNamedComponent* clone = nullptr;
};

VnNamedObject* CloneableObject::Clone(VnNamedObject* parent)
{
    return mTest->CloneOf(this, parent, false);
}

VnNamedObject* CloneableComponent::Clone(VnNamedObject* parent)
{
    return mTest->CloneOf(this, parent, true);
}

// --- Clone synchronisation -----------------------------------------------------------------

TEST_F(CloneTest, ADefinitionFollowsTheSourceUnlessTheCounterpartIsMutatedAndOnlyChangesAreTaken)
{
    struct Case {
        const char* name;
        bool mutated;
        bool onlyChanged;
        const char* expected;
    };
    const Case cases[] = {
        {"mutated, only changed", true, true, "1 to 3"},
        {"mutated, all", true, false, "1 to 5"},
        {"not mutated, only changed", false, true, "1 to 5"},
        {"not mutated, all", false, false, "1 to 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeComponents(QString::fromUtf8(c.name));
        MakeType(source, QStringLiteral("Size"), QStringLiteral("1 to 5"));
        VnNamedType* copy = MakeType(clone, QStringLiteral("Size"), QStringLiteral("1 to 3"));
        if (c.mutated)
            SetMutated(copy);

        VnNamedObject::SyncClone(clone, source, c.onlyChanged);

        EXPECT_EQ(QString::fromUtf8(c.expected), copy->Definition()->Text());
        EXPECT_EQ(copy, Find(clone, QStringLiteral("Size")));
    }
}

TEST_F(CloneTest, AnOverwrittenDefinitionIsUndoneAndAnEqualOneIsLeftAlone)
{
    MakeComponents();
    MakeType(source, QStringLiteral("Size"), QStringLiteral("1 to 5"));
    MakeType(source, QStringLiteral("Rate"), QStringLiteral("1 to 2"));
    VnNamedType* size = MakeType(clone, QStringLiteral("Size"), QStringLiteral("1 to 3"));
    VnNamedType* rate = MakeType(clone, QStringLiteral("Rate"), QStringLiteral("1 to 2"));
    const int before = manager.UndoCount();

    VnNamedObject::SyncClone(clone, source, true);

    EXPECT_EQ(QStringLiteral("1 to 5"), size->Definition()->Text());
    EXPECT_EQ(QStringLiteral("1 to 2"), rate->Definition()->Text());
    ASSERT_EQ(before + 1, manager.UndoCount());
    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(QStringLiteral("1 to 3"), size->Definition()->Text());
}

TEST_F(CloneTest, MissingCounterpartsAreClonedExceptComponentFunctionsAndSubtreesFollow)
{
    MakeComponents();
    Make(K::VariableKind, source, QStringLiteral("Flow"));
    Make(K::LabelKind, source, QStringLiteral("Note"));
    Make(K::VariableKind, source, QStringLiteral("Helper"), K::ComponentFunction);
    Make(K::KeywordKind, source, QStringLiteral("if"));
    VnNamedComponent* inner = MakeComponent(source, QStringLiteral("Valve"));
    Make(K::VariableKind, inner, QStringLiteral("Opening"));

    VnNamedObject::SyncClone(clone, source, true);

    VnNamedObject* flow = Find(clone, QStringLiteral("Flow"));
    ASSERT_NE(nullptr, flow);
    EXPECT_EQ(K::VariableKind, flow->Kind());
    EXPECT_EQ(clone, flow->Parent());
    EXPECT_NE(nullptr, Find(clone, QStringLiteral("Note")));
    EXPECT_EQ(nullptr, Find(clone, QStringLiteral("Helper")));
    EXPECT_EQ(nullptr, Find(clone, QStringLiteral("if")));
    VnNamedObject* valve = Find(clone, QStringLiteral("Valve"));
    ASSERT_NE(nullptr, valve);
    EXPECT_NE(nullptr, Find(valve, QStringLiteral("Opening")));

    // A second pass finds every counterpart and makes nothing new.
    const size_t count = owned.size();
    VnNamedObject::SyncClone(clone, source, true);
    EXPECT_EQ(count, owned.size());
}

TEST_F(CloneTest, WhileLoadingOnlyMissingDiagramsAreMade)
{
    MakeComponents();
    Make(K::VariableKind, source, QStringLiteral("Flow"));
    Make(K::DiagramKind, source, QStringLiteral("Overview"));
    MakeType(source, QStringLiteral("Size"), QStringLiteral("1 to 5"));
    VnNamedType* size = MakeType(clone, QStringLiteral("Size"), QStringLiteral("1 to 3"));
    model.SetLoading(true);

    VnNamedObject::SyncClone(clone, source, false);
    model.SetLoading(false);

    EXPECT_EQ(nullptr, Find(clone, QStringLiteral("Flow")));
    EXPECT_NE(nullptr, Find(clone, QStringLiteral("Overview")));
    EXPECT_EQ(QStringLiteral("1 to 3"), size->Definition()->Text());
}

TEST_F(CloneTest, ACounterpartOfAnotherKindIsReplacedAndItsObserversFollowTheNewObject)
{
    MakeComponents();
    Make(K::VariableKind, source, QStringLiteral("Flow"));
    VnNamedObject* label = Make(K::LabelKind, clone, QStringLiteral("Flow"));
    sinks.push_back(std::make_unique<LoggingSink>(label, &log, QStringLiteral("watcher")));

    VnNamedObject::SyncClone(clone, source, true);

    VnNamedObject* flow = Find(clone, QStringLiteral("Flow"));
    ASSERT_NE(nullptr, flow);
    EXPECT_NE(label, flow);
    EXPECT_EQ(K::VariableKind, flow->Kind());
    EXPECT_TRUE(label->IsMarkedForDeletion());
    EXPECT_EQ(flow, sinks.back()->Object());
    EXPECT_TRUE(flow->Sinks().contains(sinks.back().get()));
    EXPECT_FALSE(label->Sinks().contains(sinks.back().get()));
}

TEST_F(CloneTest, ANestedCloneTakesItsOwnMutableFlagForItsChildren)
{
    struct Case {
        const char* name;
        bool nestedMutable;
        const char* expected;
    };
    // The outer pass overwrites everything; the nested clone decides for its own children.
    const Case cases[] = {
        {"mutable nested clone keeps mutated children", true, "1 to 3"},
        {"fixed nested clone follows", false, "1 to 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeComponents(QString::fromUtf8(c.name));
        VnNamedComponent* innerSource = MakeComponent(source, QStringLiteral("Valve"));
        MakeType(innerSource, QStringLiteral("Size"), QStringLiteral("1 to 5"));
        VnNamedComponent* innerClone =
            MakeComponent(clone, QStringLiteral("Valve"), c.nestedMutable ? K::Mutable : 0u);
        innerClone->SetSource(innerSource);
        VnNamedType* size = MakeType(innerClone, QStringLiteral("Size"), QStringLiteral("1 to 3"));
        SetMutated(size);

        VnNamedObject::SyncClone(clone, source, false);

        EXPECT_EQ(QString::fromUtf8(c.expected), size->Definition()->Text());
    }
}

TEST_F(CloneTest, DefinitionsCompareAsTheirTokens)
{
    MakeComponents();
    VnNamedType* a = MakeType(source, QStringLiteral("A"), QStringLiteral("1 to 5"));
    VnNamedType* b = MakeType(clone, QStringLiteral("A"), QStringLiteral("1 to 5"));
    VnNamedType* c = MakeType(clone, QStringLiteral("C"), QStringLiteral("1 to 6"));
    VnNamedObject* plain = Make(K::LabelKind, clone, QStringLiteral("Note"));
    VnNamedObject* other = Make(K::LabelKind, clone, QStringLiteral("Other"));

    EXPECT_TRUE(a->HasSameDefinition(b));
    EXPECT_FALSE(a->HasSameDefinition(c));
    EXPECT_FALSE(a->HasSameDefinition(plain));
    EXPECT_TRUE(plain->HasSameDefinition(other));
}

// --- Parameters ----------------------------------------------------------------------------

TEST_F(CloneTest, ParametersAreCollectedDepthFirstThroughSubmodelsAndParameterVariables)
{
    VnNamedComponent* component = MakeComponent(root, QStringLiteral("Pump"));
    const auto variable = [this](VnNamedObject* parent, const char* name, uint32_t parType) {
        VnNamedObject* object = Make(K::VariableKind, parent, QString::fromUtf8(name));
        VnNamedObject::SetParTypeAndNumberCommand command(object, parType, 0);
        command.Do(manager);
        return object;
    };
    VnNamedObject* a = variable(component, "a", 1);
    VnNamedObject* b = variable(component, "b", 2);
    VnNamedObject* sub = Make(K::SubmodelKind, component, QStringLiteral("sub"));
    VnNamedObject* c = variable(sub, "c", 1);
    VnNamedObject* d = variable(c, "d", 1);
    variable(c, "e", 2);  // below a variable of type 1: no walk for type 2 reaches it
    VnNamedObject* plain = variable(component, "plain", 0);
    variable(plain, "hidden", 1);
    VnNamedComponent* nested = MakeComponent(component, QStringLiteral("nested"));
    variable(nested, "inner", 1);
    VnNamedObject* f = variable(component, "f", 1);

    Pairs inputs;
    component->CollectParameters(1, inputs);
    const Pairs expectedInputs = {{nullptr, a}, {nullptr, c}, {nullptr, d}, {nullptr, f}};
    EXPECT_EQ(expectedInputs, inputs);

    Pairs outputs;
    component->CollectParameters(2, outputs);
    const Pairs expectedOutputs = {{b, nullptr}};
    EXPECT_EQ(expectedOutputs, outputs);

    // The list is appended to.
    component->CollectParameters(2, outputs);
    EXPECT_EQ(2, outputs.size());
}

// --- Browser order ---------------------------------------------------------------------------

TEST_F(CloneTest, BrowserOrderPutsRootsFirstDiagramsLastAndElementsInListOrder)
{
    VnNamedObject* list = MakeType(root, QStringLiteral("Regions"), QStringLiteral("North, East, West"));
    auto element = [&](int ordinal, const char* name) {
        return Keep(std::make_unique<VnNamedElement>(list, ordinal, 0u, -1), list, QString::fromUtf8(name));
    };
    VnNamedObject* north = element(0, "North");
    VnNamedObject* east = element(1, "East");
    VnNamedObject* west = element(2, "West");
    VnNamedObject* diagram = Make(K::DiagramKind, root, QStringLiteral("A diagram"));
    VnNamedObject* diagram2 = Make(K::DiagramKind, root, QStringLiteral("B diagram"));
    VnNamedObject* variable = Make(K::VariableKind, root, QStringLiteral("Flow"));

    struct Case {
        VnNamedObject* a;
        VnNamedObject* b;
        int ascending;
    };
    const Case cases[] = {
        {builtIns, root, -1},   {root, builtIns, 1},     {builtIns, diagram, -1}, {variable, builtIns, 1},
        {root, variable, -1},   {variable, root, 1},     {diagram, variable, 1},  {variable, diagram, -1},
        {diagram, diagram2, 0}, {north, east, -1},       {west, east, 1},         {east, east, 0},
        {north, variable, 0},   {variable, list, 0},     {root, diagram, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.a->DebugName() + QStringLiteral(" vs ") + c.b->DebugName()).toStdString());
        EXPECT_EQ(c.ascending, c.a->CompareForBrowser(c.b, true));
        EXPECT_EQ(-c.ascending, c.a->CompareForBrowser(c.b, false));
    }

    // As the browser sorts: its order first, names after.
    QVector<VnNamedObject*> shown = {diagram, west, builtIns, east, root, north};
    std::sort(shown.begin(), shown.end(), [](const VnNamedObject* x, const VnNamedObject* y) {
        const int order = x->CompareForBrowser(y, true);
        return order != 0 ? order < 0 : x->DebugName() < y->DebugName();
    });
    const QVector<VnNamedObject*> expected = {builtIns, root, north, east, west, diagram};
    EXPECT_EQ(expected, shown);
}

// --- Common parent ---------------------------------------------------------------------------

TEST_F(CloneTest, TheCommonParentIsTheNearestSharedAncestor)
{
    VnNamedObject* a = Make(K::SubmodelKind, root, QStringLiteral("a"));
    VnNamedObject* a1 = Make(K::VariableKind, a, QStringLiteral("a1"));
    VnNamedObject* a2 = Make(K::VariableKind, a, QStringLiteral("a2"));
    VnNamedObject* b = Make(K::SubmodelKind, root, QStringLiteral("b"));
    VnNamedObject* b1 = Make(K::SubmodelKind, b, QStringLiteral("b1"));
    VnNamedObject* b11 = Make(K::VariableKind, b1, QStringLiteral("b11"));
    VnNamedObject* loose = Make(K::VariableKind, nullptr, QStringLiteral("loose"));

    struct Case {
        const char* name;
        QSet<VnNamedObject*> objects;
        VnNamedObject* expected;
    };
    const Case cases[] = {
        {"none", {}, nullptr},
        {"one object: its parent", {a1}, a},
        {"siblings: their parent", {a1, a2}, a},
        {"an object and its parent: the grandparent", {a1, a}, root},
        {"cousins of different depth", {a2, b11}, root},
        {"three below one submodel", {b, b1, b11}, root},
        {"a deep object and its grandparent", {b11, b}, root},
        {"one without a parent", {a1, loose}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, VnNamedObject::CommonParent(c.objects));
    }
}

// --- Browser filters -------------------------------------------------------------------------

TEST_F(CloneTest, BrowserFilterChoicesFollowGroupCodeAndModelState)
{
    struct Case {
        int group;
        int code;
        bool plain;         // no scenarios, no model state
        bool withScenarios; // scenarios, no model state
        bool withState;     // scenarios and every model state
    };
    const Case cases[] = {
        {0, 11, false, true, true},  {0, 12, true, true, true},    {0, 5, false, false, false},
        {2, 11, false, true, true},  {2, 12, true, true, true},    {2, 0, false, false, false},
        {1, 0, true, true, true},    {1, 1, true, true, true},     {1, 2, true, true, true},
        {1, 12, true, true, true},   {1, 5, false, false, true},   {1, 6, false, false, true},
        {1, 7, false, false, true},  {1, 13, false, false, true},  {1, 11, false, false, true},
        {1, 3, false, false, false}, {1, 14, false, false, false}, {3, 12, false, false, false},
        {-1, 0, false, false, false},
    };
    VnNamedObject* object = Make(K::VariableKind, root, QStringLiteral("Flow"));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "group " << c.group << ", code " << c.code);
        EXPECT_EQ(c.plain, object->BrowserFilterApplies(c.code, c.group));
    }
    model.ArchivedModels().AddScenario(Make(K::SubmodelKind, root, QStringLiteral("Base"), K::ScenarioSubmodel));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scenarios: group " << c.group << ", code " << c.code);
        EXPECT_EQ(c.withScenarios, object->BrowserFilterApplies(c.code, c.group));
    }
    for (int code : {5, 6, 7, 11, 13})
        model.SetBrowserFilterState(code, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state: group " << c.group << ", code " << c.code);
        EXPECT_EQ(c.withState, object->BrowserFilterApplies(c.code, c.group));
    }
}

TEST_F(CloneTest, ModelStateWithoutScenariosLeavesCodeElevenOut)
{
    VnNamedObject* object = Make(K::VariableKind, root, QStringLiteral("Flow"));
    model.SetBrowserFilterState(11, true);
    model.SetBrowserFilterState(5, true);
    EXPECT_FALSE(object->BrowserFilterApplies(11, 1));
    EXPECT_TRUE(object->BrowserFilterApplies(5, 1));
    EXPECT_FALSE(object->BrowserFilterApplies(6, 1));
}

// --- Diagram link filter ---------------------------------------------------------------------

class RecordingTermVisitor : public VnNamedObject::TermVisitor
{
public:
    using TermVisitor::TermVisitor;
    QStringList reports;

protected:
    void Report(VnNamedObject* referring, VnNamedObject* referred, VnNamedObject* target, bool direct, bool first,
                bool second, bool third) override
    {
        reports.append(QStringLiteral("%1->%2 (%3) %4 %5%6%7")
                           .arg(referring->DebugName(), referred->DebugName(), target->DebugName())
                           .arg(direct ? QStringLiteral("direct") : QStringLiteral("indirect"))
                           .arg(int(first))
                           .arg(int(second))
                           .arg(int(third)));
    }
};

TEST_F(CloneTest, TermsAreReportedOnlyForReferencesShownOnTheDiagram)
{
    // root > sector (shown, filter mark) > target (shown, filter mark) > part; sector > other.
    VnNamedObject* sector = Make(K::SubmodelKind, root, QStringLiteral("sector"));
    VnNamedObject* target = Make(K::SubmodelKind, sector, QStringLiteral("target"));
    VnNamedObject* part = Make(K::VariableKind, target, QStringLiteral("part"));
    VnNamedObject* other = Make(K::VariableKind, sector, QStringLiteral("other"));
    VnNamedObject* outside = Make(K::VariableKind, root, QStringLiteral("outside"));
    VnNamedObject* hidden = Make(K::VariableKind, root, QStringLiteral("hidden"));
    sector->SetDisplayState(7);
    target->SetDisplayState(7);
    part->SetDisplayState(3);
    other->SetDisplayState(3);
    outside->SetDisplayState(3);

    struct Case {
        const char* name;
        bool excludeTarget;
        bool passing;
        VnNamedObject* referring;
        VnNamedObject* referred;
        int level;
        const char* report;  // null: not reported
    };
    const Case cases[] = {
        {"not shown", false, false, outside, hidden, 0, nullptr},
        {"shown elsewhere", false, false, outside, other, 0, "outside->other (target) direct 101"},
        {"deeper level", false, false, outside, other, 2, "outside->other (target) indirect 101"},
        {"target itself", false, false, outside, target, 0, "outside->target (target) direct 101"},
        {"target excluded", true, false, outside, target, 0, nullptr},
        {"target from inside", false, false, part, target, 0, nullptr},
        {"child of a marked target", false, false, outside, part, 0, nullptr},
        {"passing, under the marked target parent", false, true, outside, other, 0,
         "outside->other (target) direct 101"},
        {"passing, outside the target parent", false, true, part, outside, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingTermVisitor visitor(target, c.excludeTarget);
        visitor.SetPassingShownParent(c.passing);
        const bool reported = visitor.VisitShownTerm(c.referring, c.referred, c.level, true, false, true);
        EXPECT_EQ(c.report != nullptr, reported);
        const QStringList expected = c.report ? QStringList{QString::fromUtf8(c.report)} : QStringList{};
        EXPECT_EQ(expected, visitor.reports);
    }
}

TEST_F(CloneTest, AVariableTargetDoesNotHideItsChildren)
{
    VnNamedObject* target = Make(K::VariableKind, root, QStringLiteral("target"));
    VnNamedObject* part = Make(K::VariableKind, target, QStringLiteral("part"));
    VnNamedObject* outside = Make(K::VariableKind, root, QStringLiteral("outside"));
    target->SetDisplayState(7);
    part->SetDisplayState(3);
    RecordingTermVisitor visitor(target, false);
    EXPECT_TRUE(visitor.VisitShownTerm(outside, part, 0, false, false, false));
    EXPECT_FALSE(visitor.Excludes(part));
}

}  // namespace
