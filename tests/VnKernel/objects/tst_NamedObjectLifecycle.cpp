#include "VnObjectTestSupport.h"
#include "VnTestSupport.h"

#include "VnNamedObject.h"
#include "base/VnException.h"
#include "formats/VnLocaleInfo.h"
#include "model/VnArchivedModels.h"
#include "model/VnModel.h"
#include "model/VnNamedComponent.h"
#include "model/VnNamedVariable.h"
#include "model/VnTotals.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnModifyChildFun.h"
#include "objects/VnNamedObjectCommands.h"
#include "objects/VnSymbolTable.h"
#include "objects/VnUnknownObject.h"
#include "tokens/VnKeyword.h"
#include "types/VnNamedElement.h"
#include "types/VnNamedType.h"
#include "undo/VnUndoManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

using K = VnNamedObject;

// Also logs that the object gained its first child or lost its last one.
class ChildrenSink : public LoggingSink
{
public:
    using LoggingSink::LoggingSink;
    void ChildrenAppeared() override { Record(QStringLiteral("appeared")); }
    void ChildrenGone() override { Record(QStringLiteral("gone")); }
};

// An object of any kind that completes its creation only when asked to.
class BareObject : public VnNamedObject
{
public:
    BareObject(VnModel* model, int kind, VnNamedObject* parent) : VnNamedObject(model, 0, -1, 0), mKind(kind)
    {
        InitParent(parent);
    }
    ~BareObject() override { WhenDestroyed(); }
    int Kind() const override { return mKind; }

private:
    int mKind;
};

class LifecycleTest : public ::testing::Test
{
protected:
    LifecycleTest() : manager(&model), locales(*model.SymbolTable()->Locales())
    {
        root = std::make_unique<VnNamedComponent>(&model, nullptr, 0);
        root->ApplyName(VnNameEntry(English(), QStringLiteral("Model"), 0), 0);
        other = std::make_unique<VnNamedComponent>(&model, nullptr, 0);
        other->ApplyName(VnNameEntry(English(), QStringLiteral("Other"), 0), 0);
    }

    const VnLocaleInfo* English() const { return locales.CurrentLocale(); }
    VnSymbolTable& Table() { return *model.SymbolTable(); }
    VnNamedObject* Find(const VnNamedObject* scope, const char* text) const
    {
        return model.SymbolTable()->FindInScope(scope, VnNameEntry(locales.CurrentLocale(), QString::fromUtf8(text), 0),
                                                true);
    }

    // Whether the name index holds an entry of that text for the object.
    bool Indexed(const VnNamedObject* object, const char* text) const
    {
        bool found = false;
        model.SymbolTable()->VisitEntriesNamed(QString::fromUtf8(text), [&](const VnSymbolTable::IndexEntry& entry) {
            found = found || entry.object == object;
        });
        return found;
    }

    // Each name as text/form/language.
    static QStringList Describe(const VnNameList& names)
    {
        QStringList described;
        for (const VnNameEntry& name : names) {
            described.append(QStringLiteral("%1/%2/%3").arg(name.Text()).arg(name.Form()).arg(
                name.Locale() ? name.Locale()->Locale().name().left(2) : QString()));
        }
        return described;
    }

    VnModel model;
    VnUndoManager manager;
    VnLocaleCollection& locales;
    std::unique_ptr<VnNamedComponent> root;
    std::unique_ptr<VnNamedComponent> other;
    QStringList log;
};

// --- Creation and destruction of every class ------------------------------------------------

TEST_F(LifecycleTest, EveryClassRegistersWhenCreatedAndLeavesEveryListWhenDestroyed)
{
    struct Case {
        const char* name;
        int kind;
        bool underParent;
        std::function<std::unique_ptr<VnNamedObject>(VnModel*, VnNamedObject*)> make;
    };
    const Case cases[] = {
        {"type", K::TypeKind, true,
         [](VnModel*, VnNamedObject* parent) { return std::make_unique<VnNamedType>(parent, 0, 5); }},
        {"element", K::ElementKind, true,
         [](VnModel*, VnNamedObject* parent) { return std::make_unique<VnNamedElement>(parent, 0, 0, 5); }},
        {"component", K::ComponentKind, true,
         [](VnModel* model, VnNamedObject* parent) { return std::make_unique<VnNamedComponent>(model, parent, 0); }},
        {"variable", K::VariableKind, true,
         [](VnModel* model, VnNamedObject* parent) { return std::make_unique<VnNamedVariable>(model, parent, 0, 5); }},
        {"unknown", K::UnknownKind, false,
         [](VnModel* model, VnNamedObject*) { return std::make_unique<VnUnknownObject>(model); }},
    };
    ChildrenSink rootSink(root.get(), &log, QStringLiteral("root"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        std::unique_ptr<VnNamedObject> object = c.make(&model, root.get());
        VnNamedObject* raw = object.get();

        EXPECT_TRUE(model.ObjectsOfKind(c.kind).contains(raw));
        EXPECT_EQ(root->Children().contains(raw), c.underParent);
        EXPECT_EQ(log, c.underParent ? QStringList{"root:appeared"} : QStringList());
        if (c.kind != K::ComponentKind && c.kind != K::UnknownKind) {
            EXPECT_EQ(model.PredefinedObject(c.kind, 5), raw);
        }

        // Entered in every list the model keeps of its objects.
        raw->ApplyName(VnNameEntry(English(), QStringLiteral("Probe target"), 0), 0);
        ASSERT_TRUE(Indexed(raw, "Probe target"));
        raw->MarkForDeletion();
        model.RecordChangedObject(raw);
        model.AddPendingChange(raw);
        model.RecordDeleted(raw);
        model.SetImportSourceName(raw, QStringLiteral("source"));
        model.NoteRecreatedScenarioCopy(raw);
        model.DocumentationMap().SetReadOnly(raw, true);
        model.ArchivedModels().SetUsedByValue(raw, other.get());
        model.ArchivedModels().SetLinkedInput(raw, other.get());

        object.reset();

        EXPECT_FALSE(model.ObjectsOfKind(c.kind).contains(raw));
        EXPECT_FALSE(root->Children().contains(raw));
        EXPECT_EQ(model.PredefinedObject(c.kind, 5), nullptr);
        EXPECT_FALSE(Indexed(raw, "Probe target"));
        EXPECT_TRUE(model.MarkedForDeletion().isEmpty());
        EXPECT_FALSE(model.ChangedObjects().contains(raw));
        EXPECT_FALSE(model.PendingChanges().contains(raw));
        EXPECT_FALSE(model.DeletedObjects().contains(raw));
        EXPECT_TRUE(model.ImportSourceName(raw).isEmpty());
        EXPECT_FALSE(model.IsRecreatedScenarioCopy(raw));
        EXPECT_TRUE(model.DocumentationMap().IsEditable(raw));
        EXPECT_EQ(model.ArchivedModels().ScenarioUsingByValue(raw), nullptr);
        EXPECT_EQ(model.ArchivedModels().LinkedInputOf(raw), nullptr);
    }
}

TEST_F(LifecycleTest, DestructionDoesNotTellTheSinksAndDetachesThem)
{
    auto variable = std::make_unique<VnNamedVariable>(&model, root.get(), 0);
    auto sink = std::make_unique<LoggingSink>(variable.get(), &log, QStringLiteral("v"));
    variable.reset();
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(sink->Object(), nullptr);
}

TEST_F(LifecycleTest, ObjectsWithoutModelCompleteCreationWithoutRegistering)
{
    VnKeyword keyword(3);
    VnNamedElement element(9);
    EXPECT_EQ(keyword.Model(), nullptr);
    EXPECT_EQ(model.PredefinedObject(K::KeywordKind, 3), nullptr);
    EXPECT_EQ(element.ObjectId(), 9);
}

TEST_F(LifecycleTest, ProbesAndTemporaryObjectsAreRefusedBeforeAnythingIsRegistered)
{
    for (int kind : {int(K::ProbeKind), int(K::TemporaryKind), int(K::KindCount)}) {
        SCOPED_TRACE(kind);
        BareObject object(&model, kind, root.get());
        try {
            object.WhenCreated();
            ADD_FAILURE() << "no exception";
        } catch (const VnSystemException& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("Invalid case VnNamedObject::WhenCreated")))
                << e.Message().toStdString();
        }
        if (kind < K::KindCount) {
            EXPECT_TRUE(model.ObjectsOfKind(kind).isEmpty());
        }
        EXPECT_TRUE(root->Children().isEmpty());
    }
    // The same path accepts every other kind.
    BareObject label(&model, K::LabelKind, root.get());
    label.WhenCreated();
    EXPECT_EQ(root->Children(), QVector<VnNamedObject*>{&label});
}

// --- Scenario copies ------------------------------------------------------------------------

TEST_F(LifecycleTest, AScenarioCopyRecreatedWhileReplayingIsNoted)
{
    struct Case {
        const char* name;
        uint32_t flags;
        bool replaying;
        bool noted;
    };
    const Case cases[] = {
        {"copy while replaying", K::ScenarioCopy, true, true},
        {"copy outside replay", K::ScenarioCopy, false, false},
        {"plain object while replaying", 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.SetReplaying(c.replaying);
        auto variable = std::make_unique<VnNamedVariable>(&model, root.get(), c.flags);
        model.SetReplaying(false);
        const VnNamedObject* raw = variable.get();
        EXPECT_EQ(model.IsRecreatedScenarioCopy(raw), c.noted);
        variable.reset();
        EXPECT_FALSE(model.IsRecreatedScenarioCopy(raw));
    }
}

// --- Teardown -------------------------------------------------------------------------------

TEST(NamedObjectLifecycle, TeardownOfTheModelOnlyDetachesTheSinksOfItsObjects)
{
    QStringList log;
    auto model = std::make_unique<VnModel>();
    auto* component = new VnNamedComponent(model.get(), nullptr, 0);
    model->AdoptObject(component);
    // Predefined type 0 is the object of keyword token 39.
    auto* type = new VnNamedType(component, 0, 0);
    model->AdoptObject(type);
    model->SymbolTable()->BuildKeywordTokens();
    ASSERT_EQ(model->SymbolTable()->KeywordToken(39).Record().Object(), type);
    LoggingSink componentSink(component, &log, QStringLiteral("component"));
    LoggingSink typeSink(type, &log, QStringLiteral("type"));

    model.reset();

    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(componentSink.Object(), nullptr);
    EXPECT_EQ(typeSink.Object(), nullptr);
}

// --- Names ----------------------------------------------------------------------------------

TEST_F(LifecycleTest, RemoveAllNamesEmptiesTheIndexAndCollectsTheAffectedObjects)
{
    const VnLocaleInfo* german = locales.InsertLocale(VnNamedObject::LocaleByName(QStringLiteral("de_DE")), true);
    TestObject object(&model, K::VariableKind, root.get(), QString());
    object.ApplyName(VnNameEntry(English(), QStringLiteral("Sales tax"), 0), 0);
    object.ApplyName(VnNameEntry(English(), QStringLiteral("tax"), 1), 0);
    object.ApplyName(VnNameEntry(german, QStringLiteral("Umsatzsteuer"), 0), 0);
    TestObject namesake(&model, K::VariableKind, other.get(), QString());
    namesake.ApplyName(VnNameEntry(English(), QStringLiteral("sales_tax"), 0), 0);
    TestObject stranger(&model, K::VariableKind, other.get(), QString());
    stranger.ApplyName(VnNameEntry(English(), QStringLiteral("Rate"), 0), 0);
    const int entries = Table().EntryCount();

    QSet<VnNamedObject*> affected;
    object.RemoveAllNames(affected);

    EXPECT_TRUE(object.Names().isEmpty());
    EXPECT_EQ(Table().EntryCount(), entries - 3);
    EXPECT_EQ(Find(root.get(), "Sales tax"), nullptr);
    EXPECT_EQ(Find(other.get(), "sales_tax"), &namesake);
    EXPECT_EQ(affected, (QSet<VnNamedObject*>{&object, &namesake}));
}

// --- Generated names ------------------------------------------------------------------------

TEST_F(LifecycleTest, AnObjectWithAGeneratedNameIsNamedFromItsTemplateAtCreation)
{
    auto first = std::make_unique<VnNamedElement>(root.get(), 0, K::GeneratedName, -1);
    auto second = std::make_unique<VnNamedElement>(root.get(), 1, K::GeneratedName, -1);

    const std::pair<VnNamedObject*, int> expected[] = {{first.get(), 1}, {second.get(), 2}};
    for (const auto& [object, number] : expected) {
        SCOPED_TRACE(number);
        ASSERT_EQ(object->Names().size(), 1);
        const VnNameEntry name = object->Names().first();
        EXPECT_EQ(name.Form(), 4);
        EXPECT_EQ(name.Locale(), English());
        EXPECT_EQ(name.Text(), object->NameTemplate().arg(number));
        EXPECT_EQ(Table().FindInScope(root.get(), name, true), object);
    }
}

TEST_F(LifecycleTest, AGeneratedNameTellsTheOtherCarriersOfThatName)
{
    auto namesake = std::make_unique<VnNamedVariable>(&model, other.get(), 0);
    namesake->ApplyName(VnNameEntry(English(), namesake->NameTemplate().arg(1), 0), 0);
    LoggingSink sink(namesake.get(), &log, QStringLiteral("namesake"));

    auto variable = std::make_unique<VnNamedVariable>(&model, root.get(), K::GeneratedName);

    ASSERT_EQ(variable->Names().size(), 1);
    EXPECT_EQ(variable->Names().first().Text(), variable->NameTemplate().arg(1));
    EXPECT_EQ(log, QStringList{"namesake:name(inherited)"});
}

TEST_F(LifecycleTest, NoGeneratedNameWithoutTheFlagWhileLoadingOrReplaying)
{
    struct Case {
        const char* name;
        uint32_t flags;
        bool loading;
        bool replaying;
    };
    const Case cases[] = {
        {"without the flag", 0, false, false},
        {"while loading", K::GeneratedName, true, false},
        {"while replaying", K::GeneratedName, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.SetLoading(c.loading);
        model.SetReplaying(c.replaying);
        auto element = std::make_unique<VnNamedElement>(root.get(), 0, c.flags, -1);
        model.SetLoading(false);
        model.SetReplaying(false);
        EXPECT_TRUE(element->Names().isEmpty());
        EXPECT_FALSE(Indexed(element.get(), element->NameTemplate().arg(1).toUtf8().constData()));
    }
}

TEST_F(LifecycleTest, ANameOfTheObjectsOwnReplacesTheGeneratedName)
{
    const VnLocaleInfo* german = locales.InsertLocale(VnNamedObject::LocaleByName(QStringLiteral("de_DE")), true);
    struct Case {
        const char* name;
        std::function<void(VnNamedObject*)> rename;
        QStringList expected;
    };
    const Case cases[] = {
        {"renamed", [&](VnNamedObject* o) { o->ApplyName(VnNameEntry(English(), QStringLiteral("b"), 0), 0); },
         {"b/0/en"}},
        {"short name only", [&](VnNamedObject* o) { o->ApplyName(VnNameEntry(English(), QStringLiteral("b"), 1), 0); },
         {"b/1/en"}},
        {"named in another locale",
         [&](VnNamedObject* o) { o->ApplyName(VnNameEntry(german, QStringLiteral("b"), 0), 0); },
         {"b/0/de"}},
        {"name list set directly", [&](VnNamedObject* o) { o->SetName(VnNameEntry(English(), QStringLiteral("b"), 0)); },
         {"b/0/en"}},
        {"generated name renumbered",
         [&](VnNamedObject* o) { o->ApplyName(VnNameEntry(English(), QStringLiteral("element 7"), 4), 0); },
         {"element 7/4/en"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto element = std::make_unique<VnNamedElement>(root.get(), 0, K::GeneratedName, -1);
        const QByteArray generated = element->Names().first().Text().toUtf8();
        c.rename(element.get());
        EXPECT_EQ(Describe(element->Names()), c.expected);
        EXPECT_EQ(element->HasFlag(K::GeneratedName), c.expected.first().endsWith(QStringLiteral("/4/en")));
        EXPECT_FALSE(Indexed(element.get(), generated.constData()));
    }
}

TEST_F(LifecycleTest, ANameAddedAfterANameOfTheObjectsOwnKeepsBoth)
{
    auto element = std::make_unique<VnNamedElement>(root.get(), 0, K::GeneratedName, -1);
    element->ApplyName(VnNameEntry(English(), QStringLiteral("North"), 0), 0);
    element->ApplyName(VnNameEntry(English(), QStringLiteral("Subscript"), 4), 0);
    element->ApplyName(VnNameEntry(English(), QStringLiteral("N"), 1), 0);
    EXPECT_EQ(Describe(element->Names()), (QStringList{"North/0/en", "Subscript/4/en", "N/1/en"}));
}

TEST_F(LifecycleTest, ANameListIsTakenOverAsItIsEvenWithALeadingGeneratedName)
{
    auto element = std::make_unique<VnNamedElement>(root.get(), 0, 0, -1);
    const VnNameList names{VnNameEntry(English(), QStringLiteral("Subscript"), 4),
                           VnNameEntry(English(), QStringLiteral("North"), 0)};
    // The way undo restores a list in which a later form-4 name came to lead.
    element->ApplyNameList(names, 2);
    EXPECT_EQ(Describe(element->Names()), (QStringList{"Subscript/4/en", "North/0/en"}));
}

// --- Scenario and consolidation entries --------------------------------------------------------

TEST_F(LifecycleTest, DestructionForgetsTheObjectInScenariosAndConsolidations)
{
    auto scenario = std::make_unique<VnNamedVariable>(&model, root.get(), 0);
    auto original = std::make_unique<VnNamedVariable>(&model, root.get(), 0);
    auto copy = std::make_unique<VnNamedVariable>(&model, root.get(), K::ScenarioCopy);
    auto total = std::make_unique<VnNamedVariable>(&model, root.get(), 0);
    auto member = std::make_unique<VnNamedVariable>(&model, root.get(), 0);
    auto kept = std::make_unique<VnNamedVariable>(&model, root.get(), 0);
    VnArchivedModels& scenarios = model.ArchivedModels();
    VnTotals& totals = model.Totals();
    scenarios.AddScenario(scenario.get());
    scenarios.AddScenario(other.get());
    scenarios.SetCopy(original.get(), copy.get());
    totals.AddConsolidation(total.get(), {member.get(), kept.get()});
    totals.AddConsolidation(kept.get(), {member.get()});

    scenario.reset();
    EXPECT_EQ(scenarios.Scenarios(), QVector<VnNamedObject*>{other.get()});

    const VnNamedObject* rawCopy = copy.get();
    copy.reset();
    EXPECT_EQ(scenarios.CopyOf(original.get()), nullptr);
    EXPECT_EQ(scenarios.OriginalOf(rawCopy), nullptr);

    copy = std::make_unique<VnNamedVariable>(&model, root.get(), K::ScenarioCopy);
    scenarios.SetCopy(original.get(), copy.get());
    const VnNamedObject* rawOriginal = original.get();
    original.reset();
    EXPECT_EQ(scenarios.CopyOf(rawOriginal), nullptr);
    EXPECT_EQ(scenarios.OriginalOf(copy.get()), nullptr);

    member.reset();
    ASSERT_NE(totals.FindSumEntry(total.get()), nullptr);
    EXPECT_EQ(totals.FindSumEntry(total.get())->members, QVector<VnNamedObject*>{kept.get()});
    ASSERT_NE(totals.FindSumEntry(kept.get()), nullptr);
    EXPECT_TRUE(totals.FindSumEntry(kept.get())->members.isEmpty());

    const VnNamedObject* rawTotal = total.get();
    total.reset();
    EXPECT_EQ(totals.FindSumEntry(rawTotal), nullptr);
    EXPECT_EQ(totals.FindConsolidationOf(kept.get()), nullptr);
    EXPECT_NE(totals.FindSumEntry(kept.get()), nullptr);
}

// --- Child modifiers ------------------------------------------------------------------------

class ChildModifierTest : public LifecycleTest
{
protected:
    ChildModifierTest()
    {
        child = std::make_unique<TestObject>(&model, K::SubmodelKind, K::ChildOfComponent);
        child->SetParent(root.get());
        grandchild = std::make_unique<TestObject>(&model, K::VariableKind, K::ChildOfComponent);
        grandchild->SetParent(child.get());
        VnNamedObject::SetParTypeAndNumberCommand parameter(child.get(), 1, 2);
        parameter.Do(manager);
        childSink = std::make_unique<LoggingSink>(child.get(), &log, QStringLiteral("child"));
        grandchildSink = std::make_unique<LoggingSink>(grandchild.get(), &log, QStringLiteral("grandchild"));
    }

    std::unique_ptr<TestObject> child;
    std::unique_ptr<TestObject> grandchild;
    std::unique_ptr<LoggingSink> childSink;
    std::unique_ptr<LoggingSink> grandchildSink;
};

TEST_F(ChildModifierTest, LeavingAComponentClearsTheFlagAndTheParameterSettingsUndoably)
{
    const int undoCount = manager.UndoCount();
    VnNamedObject::SetChildOfComponentFun leave(false);
    root->ModifyChildren(leave);

    EXPECT_FALSE(child->HasFlag(K::ChildOfComponent));
    EXPECT_FALSE(grandchild->HasFlag(K::ChildOfComponent));
    EXPECT_EQ(child->ParType(), 0u);
    EXPECT_EQ(child->Number(), 0);
    EXPECT_EQ(log.count("child:structure"), 1);
    EXPECT_EQ(log.count("grandchild:structure"), 1);
    // Only the child had parameter settings to reset.
    EXPECT_EQ(manager.UndoCount(), undoCount + 1);

    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(child->ParType(), 1u);
    EXPECT_EQ(child->Number(), 2);
}

TEST_F(ChildModifierTest, EnteringAComponentKeepsTheParameterSettings)
{
    child->SetFlag(K::ChildOfComponent, false);
    grandchild->SetFlag(K::ChildOfComponent, false);
    const int undoCount = manager.UndoCount();

    VnNamedObject::SetChildOfComponentFun enter(true);
    root->ModifyChildren(enter);

    EXPECT_TRUE(child->HasFlag(K::ChildOfComponent));
    EXPECT_TRUE(grandchild->HasFlag(K::ChildOfComponent));
    EXPECT_EQ(child->ParType(), 1u);
    EXPECT_EQ(manager.UndoCount(), undoCount);
    EXPECT_FALSE(root->HasFlag(K::ChildOfComponent));
}

TEST_F(ChildModifierTest, TheTemplateModifierSetsBothFlagsOnEveryDescendant)
{
    struct Case {
        bool childOfTemplate;
        bool childOfComponent;
    };
    for (const Case& c : {Case{true, false}, Case{false, true}, Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << c.childOfTemplate << c.childOfComponent);
        VnNamedObject::SetChildOfTemplateFun fun(c.childOfTemplate, c.childOfComponent);
        root->ModifyChildren(fun);
        for (const VnNamedObject* object : {static_cast<VnNamedObject*>(child.get()),
                                            static_cast<VnNamedObject*>(grandchild.get())}) {
            EXPECT_EQ(object->HasFlag(K::ChildOfTemplate), c.childOfTemplate);
            EXPECT_EQ(object->HasFlag(K::ChildOfComponent), c.childOfComponent);
        }
        EXPECT_FALSE(root->HasFlag(K::ChildOfTemplate));
    }
}

}  // namespace
