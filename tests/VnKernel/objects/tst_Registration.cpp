#include "VnObjectTestSupport.h"
#include "VnTestSupport.h"

#include "VnNamedObject.h"
#include "formats/VnModelOwner.h"
#include "model/VnModel.h"
#include "model/VnNamedVariable.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnSymbolTable.h"
#include "types/VnNamedElement.h"
#include "types/VnNamedType.h"
#include "undo/VnUndoManager.h"

#include <QObject>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

// Registration of named objects with their model: the children index and what parents hear of
// it, flags taken from the parent, the owner's notices, deletion and the model's teardown.

namespace {

using K = VnNamedObject;

// An object made under its parent, as creators make them; logs its destruction when given a log.
class RegisteredObject : public VnNamedObject
{
public:
    RegisteredObject(VnModel* model, int kind, VnNamedObject* parent, uint32_t flags = 0, QStringList* log = nullptr,
                     int32_t predefinedId = -1)
        : VnNamedObject(model, flags, predefinedId, 0), mKind(kind), mLog(log)
    {
        InitParent(parent);
        WhenCreated();
    }
    ~RegisteredObject() override
    {
        if (mLog)
            mLog->append(QString::number(mKind));
        WhenDestroyed();
    }
    int Kind() const override { return mKind; }

private:
    int mKind;
    QStringList* mLog;
};

// A function that owns a component function, as the function engine's functions do.
class OwningFunction : public RegisteredObject
{
public:
    OwningFunction(VnModel* model, QStringList* log) : RegisteredObject(model, FunctionKind, nullptr, 0, log)
    {
        mComponent = std::make_unique<RegisteredObject>(model, ComponentKind, nullptr, ComponentFunction, log);
    }
    ~OwningFunction() override { mComponent.reset(); }

private:
    std::unique_ptr<RegisteredObject> mComponent;
};

// Types and elements of the teardown's log: their definitions are reached through their classes.
class LoggedType : public VnNamedType
{
public:
    LoggedType(VnNamedObject* parent, QStringList* log) : VnNamedType(parent, 0), mLog(log) {}
    ~LoggedType() override { mLog->append(QStringLiteral("8")); }

private:
    QStringList* mLog;
};

class LoggedElement : public VnNamedElement
{
public:
    LoggedElement(VnNamedObject* parent, QStringList* log) : VnNamedElement(parent, 0, 0, -1), mLog(log) {}
    ~LoggedElement() override { mLog->append(QStringLiteral("3")); }

private:
    QStringList* mLog;
};

class ChildrenLog : public LoggingSink
{
public:
    using LoggingSink::LoggingSink;
    void ChildrenAppeared() override { Record(QStringLiteral("appeared")); }
    void ChildrenGone() override { Record(QStringLiteral("gone")); }
};

class RegistrationOwner : public QObject, public VnModelOwner
{
public:
    int ChooseFormat(VnFormatChoices&) override { return -1; }
    void NamedObjectCreated(VnNamedObject& object) override { notices << QStringLiteral("created %1").arg(object.Kind()); }
    void NamedObjectDestroyed(VnNamedObject& object) override
    {
        notices << QStringLiteral("destroyed %1").arg(object.Kind());
    }

    QStringList notices;
};

class RegistrationTest : public ::testing::Test
{
protected:
    RegistrationTest() : model(&owner), manager(&model), locales(*model.SymbolTable()->Locales())
    {
        root = std::make_unique<RegisteredObject>(&model, K::SubmodelKind, nullptr);
        owner.notices.clear();
    }

    const VnLocaleInfo* English() const { return locales.CurrentLocale(); }
    VnSymbolTable& Table() { return *model.SymbolTable(); }

    RegistrationOwner owner;
    VnModel model;
    VnUndoManager manager;
    VnLocaleCollection& locales;
    std::unique_ptr<RegisteredObject> root;
    QStringList log;
};

// --- Children index -------------------------------------------------------------------------

TEST_F(RegistrationTest, ParentsHearOfTheirFirstChildAndOfTheirLastOne)
{
    RegisteredObject from(&model, K::SubmodelKind, root.get());
    RegisteredObject to(&model, K::SubmodelKind, root.get());
    ChildrenLog fromSink(&from, &log, QStringLiteral("from"));
    ChildrenLog toSink(&to, &log, QStringLiteral("to"));

    RegisteredObject first(&model, K::VariableKind, &from);
    EXPECT_EQ(log, QStringList{"from:appeared"});
    log.clear();
    {
        RegisteredObject second(&model, K::VariableKind, &from);
        EXPECT_TRUE(log.isEmpty());
        EXPECT_EQ(from.Children().size(), 2);
    }
    log.clear();

    // The only child moves: the old parent lost its last child, the new one gained its first.
    first.SetParent(&to);
    EXPECT_EQ(log, (QStringList{"to:appeared", "from:gone"}));
    EXPECT_TRUE(from.Children().isEmpty());
    EXPECT_EQ(to.Children(), QVector<VnNamedObject*>{&first});

    log.clear();
    RegisteredObject sibling(&model, K::VariableKind, &to);
    first.SetParent(&to);
    EXPECT_TRUE(log.isEmpty());
}

// --- Flags from the parent ------------------------------------------------------------------

TEST_F(RegistrationTest, ObjectsTakeTheComponentAndScenarioFlagsFromTheirParent)
{
    RegisteredObject component(&model, K::ComponentKind, root.get());
    RegisteredObject insideComponent(&model, K::SubmodelKind, &component);
    RegisteredObject scenarioRoot(&model, K::SubmodelKind, root.get(), K::ScenarioSubmodel);
    RegisteredObject scenarioCopy(&model, K::SubmodelKind, root.get(), K::ScenarioCopy);
    struct Case {
        const char* name;
        VnNamedObject* parent;
        uint32_t flags;
        bool childOfComponent;
        bool scenarioCopy;
    };
    const Case cases[] = {
        {"under a component", &component, 0, true, false},
        {"under an object inside a component", &insideComponent, 0, true, false},
        {"elsewhere loses the component flag", root.get(), K::ChildOfComponent, false, false},
        {"under a scenario root", &scenarioRoot, 0, false, true},
        {"under a scenario copy", &scenarioCopy, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int kind : {int(K::VariableKind), int(K::UnitKind), int(K::DiagramKind)}) {
            RegisteredObject object(&model, kind, c.parent, c.flags);
            EXPECT_EQ(object.HasFlag(K::ChildOfComponent), c.childOfComponent) << kind;
            EXPECT_EQ(object.HasFlag(K::ScenarioCopy), c.scenarioCopy) << kind;
        }
    }
    // Keywords, indexes and unknown objects take nothing from their parent.
    RegisteredObject index(&model, K::IndexKind, &component);
    EXPECT_FALSE(index.HasFlag(K::ChildOfComponent));
}

TEST_F(RegistrationTest, TheNestedSharedComponentFlagFollowsOnlyTrackedEdits)
{
    RegisteredObject shared(&model, K::ComponentKind, root.get(), K::TemplateComponent);
    struct Case {
        const char* name;
        bool tracking;
        bool replaying;
        bool transfer;
        bool expected;
    };
    const Case cases[] = {
        {"tracked edit", true, false, false, true},
        {"untracked edit", false, false, false, false},
        {"while replaying", true, true, false, false},
        {"while content is transferred", true, false, true, false},
    };
    const int source = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        K::SetEditTracking(c.tracking);
        K::SetTransferSource(c.transfer ? &source : nullptr);
        model.SetReplaying(c.replaying);
        RegisteredObject object(&model, K::VariableKind, &shared);
        model.SetReplaying(false);
        K::SetTransferSource(nullptr);
        K::SetEditTracking(false);
        EXPECT_EQ(object.HasFlag(K::ChildOfTemplate), c.expected);
        EXPECT_TRUE(object.HasFlag(K::ChildOfComponent));
    }
}

TEST_F(RegistrationTest, NoGeneratedNameWhileTheModelBuildsItsBuiltIns)
{
    model.SetBuildsBuiltIns(true);
    RegisteredObject builtIn(&model, K::VariableKind, root.get(), K::GeneratedName);
    model.SetBuildsBuiltIns(false);
    RegisteredObject user(&model, K::VariableKind, root.get(), K::GeneratedName);
    EXPECT_TRUE(builtIn.Names().isEmpty());
    EXPECT_EQ(user.Names().size(), 1);
}

// --- The owner's notices --------------------------------------------------------------------

TEST_F(RegistrationTest, TheOwnerHearsOfListedObjectsAndDiagrams)
{
    struct Case {
        const char* name;
        int kind;
        int32_t predefinedId;
        bool created;
        bool destroyed;
    };
    const Case cases[] = {
        {"variable", K::VariableKind, -1, true, true},
        {"component", K::ComponentKind, -1, true, true},
        {"label", K::LabelKind, -1, true, true},
        {"diagram", K::DiagramKind, -1, true, true},
        {"element", K::ElementKind, -1, true, false},
        {"special function", K::FunctionKind, -2, true, false},
        {"built-in function", K::FunctionKind, 3, false, false},
        {"keyword", K::KeywordKind, 3, false, false},
        {"unknown object", K::UnknownKind, -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owner.notices.clear();
        model.SetObjectsChanged(false);
        model.SetObjectsRemoved(false);
        auto object = std::make_unique<RegisteredObject>(&model, c.kind, root.get(), 0, nullptr, c.predefinedId);
        EXPECT_EQ(model.ObjectsChanged(), c.created);
        object.reset();
        QStringList expected;
        if (c.created)
            expected << QStringLiteral("created %1").arg(c.kind);
        if (c.destroyed)
            expected << QStringLiteral("destroyed %1").arg(c.kind);
        EXPECT_EQ(owner.notices, expected);
        EXPECT_EQ(model.ObjectsRemoved(), c.destroyed && c.kind != K::DiagramKind);
    }
}

// --- Deletion -------------------------------------------------------------------------------

TEST_F(RegistrationTest, ADeletedObjectLeavesTheIndexesAndItsSinksHearItGo)
{
    RegisteredObject parent(&model, K::SubmodelKind, root.get());
    auto variable = std::make_unique<VnNamedVariable>(&model, &parent, 0);
    variable->ApplyName(VnNameEntry(English(), QStringLiteral("Cash"), 0), 0);
    model.AddScenarioVariable(variable.get());
    ChildrenLog parentSink(&parent, &log, QStringLiteral("parent"));
    ChildrenLog variableSink(variable.get(), &log, QStringLiteral("variable"));
    const int entries = Table().EntryCount();

    variable->OnDeleted(true);

    EXPECT_EQ(log, (QStringList{"parent:gone", "variable:destroyed"}));
    EXPECT_EQ(Table().EntryCount(), entries - 1);
    EXPECT_EQ(Table().FindInScope(&parent, VnNameEntry(English(), QStringLiteral("Cash"), 0), true), nullptr);
    EXPECT_TRUE(parent.Children().isEmpty());
    // Only scenario variables leave the scenario list.
    EXPECT_EQ(model.ScenarioVariables().size(), 1);
}

TEST_F(RegistrationTest, DeletingAScenarioRootEndsTheCurrentScenario)
{
    RegisteredObject scenario(&model, K::SubmodelKind, root.get(), K::ScenarioSubmodel);
    RegisteredObject copy(&model, K::VariableKind, &scenario);
    ASSERT_TRUE(copy.HasFlag(K::ScenarioCopy));
    model.AddScenarioVariable(&copy);
    model.SetCurrentScenario(&scenario);
    copy.OnDeleted(false);
    EXPECT_TRUE(model.ScenarioVariables().isEmpty());
    scenario.OnDeleted(false);
    EXPECT_EQ(model.CurrentScenario(), nullptr);
}

TEST_F(RegistrationTest, AnObjectRegisteredForLaterDestructionKeepsItsPlaceWhenDeleted)
{
    RegisteredObject parent(&model, K::SubmodelKind, root.get());
    RegisteredObject object(&model, K::VariableKind, &parent);
    object.ApplyName(VnNameEntry(English(), QStringLiteral("Stock"), 0), 0);
    object.RegisterForLaterDestruction();
    ASSERT_TRUE(object.IsUnregistered());
    // Its removal was recorded already: the generic delete leaves its registration alone.
    object.OnDeleted(false);
    EXPECT_EQ(parent.Children(), QVector<VnNamedObject*>{&object});
}

// --- Destruction and teardown ---------------------------------------------------------------

TEST_F(RegistrationTest, ADestroyedObjectTakesItsDocumentationAlong)
{
    auto object = std::make_unique<RegisteredObject>(&model, K::VariableKind, root.get());
    const VnNamedObject* raw = object.get();
    for (int kind : {0, 1, 2})
        model.DocumentationMap().SetDocumentation(raw, kind, QStringLiteral("text %1").arg(kind));
    model.SetCurrentScenario(object.get());
    object.reset();
    for (int kind : {0, 1, 2})
        EXPECT_EQ(model.DocumentationMap().FindDocumentation(raw, kind), nullptr) << kind;
    EXPECT_EQ(model.CurrentScenario(), nullptr);
}

TEST(RegistrationTeardown, TheModelDestroysItsObjectsKindByKindAndLeavesComponentFunctionsToTheirFunctions)
{
    QStringList log;
    auto model = std::make_unique<VnModel>();
    // Made in an order unlike the teardown's.
    for (int kind : {K::FunctionKind, K::KeywordKind, K::DiagramKind, K::IndexKind, K::UnknownKind, K::VariableKind,
                     K::SubmodelKind, K::UnitKind, K::LabelKind, K::ComponentKind}) {
        new RegisteredObject(model.get(), kind, nullptr, 0, &log);
    }
    VnNamedObject* parent = new RegisteredObject(model.get(), K::SubmodelKind, nullptr);
    new LoggedType(parent, &log);
    new LoggedElement(parent, &log);
    new OwningFunction(model.get(), &log);

    model.reset();

    // The component function (4) goes with its function (1), the newest function first.
    EXPECT_EQ(log, (QStringList{"4", "7", "2", "5", "6", "11", "3", "8", "9", "13", "0", "4", "1", "1"}));
}

TEST(RegistrationTeardown, AdoptedObjectsAreDestroyedOnce)
{
    QStringList log;
    auto model = std::make_unique<VnModel>();
    model->AdoptObject(new RegisteredObject(model.get(), K::VariableKind, nullptr, 0, &log));
    model->AdoptObject(new RegisteredObject(model.get(), K::UnitKind, nullptr, 0, &log));
    model.reset();
    EXPECT_EQ(log, (QStringList{"2", "6"}));
}

}  // namespace
