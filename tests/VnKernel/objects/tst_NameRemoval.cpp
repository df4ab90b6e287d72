#include "VnObjectTestSupport.h"
#include "VnTestSupport.h"

#include "VnNamedObject.h"
#include "model/VnModel.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnNotifyDefinitionFun.h"
#include "objects/VnSymbolTable.h"
#include "types/VnElementListType.h"
#include "types/VnNamedType.h"
#include "types/VnTypeClient.h"
#include "types/VnTypeMap.h"
#include "undo/VnUndoManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using K = VnNamedObject;

// Also records the functors delivered to the object as "<name>:definition <functor> <source>".
class RecordingSink : public LoggingSink
{
public:
    using LoggingSink::LoggingSink;
    void DefinitionChanged(const QVector<VnNamedObject*>&, NotifyDefinitionFun& fun) override
    {
        const bool childDeleted = dynamic_cast<VnNotifyChildDeletedFun*>(&fun) != nullptr;
        Record(QStringLiteral("definition ") + (childDeleted ? QStringLiteral("childDeleted ") : QStringLiteral("other "))
               + fun.Source()->DebugName());
        if (onDefinition)
            onDefinition();
    }
    std::function<void()> onDefinition;
};

class NameRemovalTest : public ::testing::Test
{
protected:
    NameRemovalTest() : manager(&model), locales(*model.SymbolTable()->Locales())
    {
        german = locales.InsertLocale(VnNamedObject::LocaleByName(QStringLiteral("de_DE")), true);
        root = Make(K::SubmodelKind, nullptr, {{English(), "Model", 0}});
        Table().SetScopeRoot(VnSymbolTable::ModelRoot, root);
    }

    struct Name {
        const VnLocaleInfo* locale;
        const char* text;
        int form;
    };

    // An object whose names are entered through the name operation, so that the index holds them.
    VnNamedObject* Make(int kind, VnNamedObject* parent, std::initializer_list<Name> names, uint32_t flags = 0)
    {
        objects.push_back(std::make_unique<TestObject>(&model, kind, flags));
        VnNamedObject* object = objects.back().get();
        object->SetParent(parent);
        for (const Name& name : names)
            object->ApplyName(VnNameEntry(name.locale, QString::fromUtf8(name.text), name.form), 0);
        return object;
    }
    RecordingSink* Listen(VnNamedObject* object, const QString& name)
    {
        sinks.push_back(std::make_unique<RecordingSink>(object, &log, name));
        return sinks.back().get();
    }

    VnNamedObject* Find(const VnNamedObject* scope, const VnLocaleInfo* locale, const char* text) const
    {
        return model.SymbolTable()->FindInScope(scope, VnNameEntry(locale, QString::fromUtf8(text), 0), true);
    }
    VnSymbolTable& Table() { return *model.SymbolTable(); }
    const VnLocaleInfo* English() const { return locales.DefaultLocale(); }
    const VnLocaleInfo* German() const { return german; }

    VnModel model;
    VnUndoManager manager;
    VnLocaleCollection& locales;
    const VnLocaleInfo* german = nullptr;
    std::vector<std::unique_ptr<TestObject>> objects;
    std::vector<std::unique_ptr<RecordingSink>> sinks;
    QStringList log;
    VnNamedObject* root;
};

TEST_F(NameRemovalTest, DeletingANameTellsEveryObjectThatCarriedTheSameName)
{
    VnNamedObject* sales = Make(K::VariableKind, root, {{English(), "Sales", 0}, {German(), "Umsatz", 0}});
    VnNamedObject* other = Make(K::VariableKind, root, {{German(), "sales_", 0}});
    VnNamedObject* unrelated = Make(K::VariableKind, root, {{English(), "Cost", 0}});
    Listen(sales, "sales");
    Listen(other, "other");
    Listen(unrelated, "unrelated");

    sales->DeleteName(English(), 0);

    EXPECT_TRUE(sales->Text(English(), 0).isEmpty());
    EXPECT_EQ(sales->Text(German(), 0), QStringLiteral("Umsatz"));
    EXPECT_EQ(Find(root, English(), "Sales"), nullptr);
    EXPECT_EQ(Find(root, German(), "Umsatz"), sales);
    EXPECT_EQ(Find(root, German(), "sales_"), other);
    // Written without a locale marker the name now stands for the other carrier.
    EXPECT_EQ(Table().FindInScope(root, VnNameEntry(English(), QStringLiteral("Sales"), 0), false), other);
    // The object itself hears a plain name change; the other carrier an inherited one.
    EXPECT_TRUE(log.contains(QStringLiteral("sales:name")));
    EXPECT_TRUE(log.contains(QStringLiteral("other:name(inherited)")));
    EXPECT_FALSE(log.join(QLatin1Char(' ')).contains(QStringLiteral("unrelated")));
    EXPECT_FALSE(sales->HasFlag(K::GeneratedName));
    EXPECT_TRUE(model.NameIndexChanged());
    EXPECT_FALSE(model.ElementAndUnitNamesChanged());
    (void)unrelated;
}

TEST_F(NameRemovalTest, DeletingANameThatIsMissingChangesNoName)
{
    VnNamedObject* sales = Make(K::VariableKind, root, {{English(), "Sales", 0}});
    const int entries = Table().EntryCount();
    sales->DeleteName(German(), 0);
    sales->DeleteName(English(), 1);
    EXPECT_EQ(sales->Names().size(), 1);
    EXPECT_EQ(Table().EntryCount(), entries);
    EXPECT_EQ(Find(root, English(), "Sales"), sales);
}

TEST_F(NameRemovalTest, DeletingTheNamesOfEveryLocaleLeavesAGeneratedName)
{
    VnNamedObject* element =
        Make(K::ElementKind, root, {{English(), "North", 0}, {English(), "N", 1}, {German(), "Nord", 0}});
    VnNamedObject* clash = Make(K::VariableKind, nullptr, {{English(), "x", 0}});

    element->DeleteName(German(), 0);
    EXPECT_EQ(Find(root, German(), "Nord"), nullptr);
    EXPECT_EQ(element->Names().size(), 2);
    element->DeleteName(English(), 1);
    EXPECT_EQ(element->Names().size(), 1);
    EXPECT_FALSE(element->HasFlag(K::GeneratedName));

    // An object elsewhere that carries the generated name is told too.
    clash->ApplyName(VnNameEntry(English(), element->NameTemplate().arg(1), 0), 0);
    Listen(clash, "clash");
    element->DeleteName(English(), 0);
    ASSERT_EQ(element->Names().size(), 1);
    const VnNameEntry generated = element->Names().first();
    EXPECT_EQ(generated.Form(), 4);
    EXPECT_EQ(generated.Locale(), locales.CurrentLocale());
    EXPECT_EQ(generated.Text(), element->NameTemplate().arg(1));
    EXPECT_TRUE(element->HasFlag(K::GeneratedName));
    EXPECT_EQ(Table().FindInScope(root, generated, true), element);
    EXPECT_TRUE(log.contains(QStringLiteral("clash:name(inherited)")));
    EXPECT_TRUE(model.ElementAndUnitNamesChanged());
}

TEST_F(NameRemovalTest, ObjectsThatAskForNameNotificationsReplicateTheDeletion)
{
    class Replicated : public TestObject
    {
    public:
        using TestObject::TestObject;
        bool AsksForNameNotifications() const override { return true; }
    };
    VnNamedObject* component = Make(K::ComponentKind, root, {{English(), "Plant", 0}});
    Replicated child(&model, K::VariableKind, K::ChildOfComponent);
    child.SetParent(component);
    child.ApplyName(VnNameEntry(English(), QStringLiteral("Output"), 0), 0);
    Listen(component, "plant");
    child.DeleteName(English(), 0);
    EXPECT_TRUE(log.contains(QStringLiteral("plant:definition other Output")));
}

TEST_F(NameRemovalTest, RemovingAnObjectRemovesItsDescendantsOnceAndUndoBringsThemBack)
{
    VnNamedObject* group = Make(K::SubmodelKind, root, {{English(), "Group", 0}});
    VnNamedObject* first = Make(K::VariableKind, group, {{English(), "First", 0}, {German(), "Erste", 0}});
    VnNamedObject* second = Make(K::SubmodelKind, group, {{English(), "Second", 0}});
    VnNamedObject* inner = Make(K::VariableKind, second, {{English(), "Inner", 0}});
    const int entries = Table().EntryCount();

    group->RemoveFromModel();

    for (VnNamedObject* object : {group, first, second, inner}) {
        EXPECT_TRUE(object->IsMarkedForDeletion()) << qPrintable(object->DebugName());
        EXPECT_EQ(object->PendingChangeList(), K::LaterDestruction) << qPrintable(object->DebugName());
    }
    EXPECT_EQ(Find(root, English(), "Group"), nullptr);
    EXPECT_EQ(Find(group, German(), "Erste"), nullptr);
    EXPECT_EQ(Table().EntryCount(), entries - 5);
    EXPECT_EQ(model.DeletedObjects(), (QVector<VnNamedObject*>{group, first, second, inner}));
    EXPECT_EQ(manager.UndoCount(), 4);

    // Removing again, through the object or its parent, changes nothing.
    second->RemoveFromModel();
    group->RemoveFromModel();
    EXPECT_EQ(manager.UndoCount(), 4);

    while (manager.Undo()) {
    }
    for (VnNamedObject* object : {group, first, second, inner}) {
        EXPECT_FALSE(object->IsMarkedForDeletion()) << qPrintable(object->DebugName());
        EXPECT_EQ(object->PendingChangeList(), K::NoPendingChange) << qPrintable(object->DebugName());
    }
    EXPECT_EQ(Table().EntryCount(), entries);
    EXPECT_EQ(Find(group, German(), "Erste"), first);
    EXPECT_TRUE(model.DeletedObjects().isEmpty());

    ASSERT_TRUE(manager.Redo());
    EXPECT_EQ(Find(root, English(), "Group"), nullptr);
    EXPECT_TRUE(group->IsMarkedForDeletion());
}

TEST_F(NameRemovalTest, NothingIsRemovedWhileUndoReplays)
{
    VnNamedObject* sales = Make(K::VariableKind, root, {{English(), "Sales", 0}});
    model.SetReplaying(true);
    sales->RemoveFromModel();
    model.SetReplaying(false);
    EXPECT_FALSE(sales->IsMarkedForDeletion());
    EXPECT_EQ(sales->PendingChangeList(), K::NoPendingChange);
    EXPECT_EQ(Find(root, English(), "Sales"), sales);
    EXPECT_EQ(manager.UndoCount(), 0);
}

TEST_F(NameRemovalTest, ScenarioCopiesAndIndexesAreRegisteredAsTheirKindNeeds)
{
    VnNamedObject* copy = Make(K::VariableKind, root, {{English(), "Copy", 0}}, K::ScenarioCopy);
    VnNamedObject* index = Make(K::IndexKind, root, {});
    copy->RemoveFromModel();
    index->RemoveFromModel();
    EXPECT_EQ(copy->PendingChangeList(), K::LaterDestructionOfScenarioCopy);
    // An index runs no command; it is only recorded as deleted.
    EXPECT_EQ(index->PendingChangeList(), K::NoPendingChange);
    EXPECT_TRUE(index->IsMarkedForDeletion());
    EXPECT_EQ(model.DeletedObjects(), (QVector<VnNamedObject*>{copy, index}));
    EXPECT_EQ(manager.UndoCount(), 1);
}

TEST_F(NameRemovalTest, TheEnclosingComponentHearsOfDeletedChildrenOfTheKindsItShows)
{
    VnNamedObject* component = Make(K::ComponentKind, root, {{English(), "Plant", 0}});
    VnNamedObject* outer = Make(K::ComponentKind, root, {{English(), "Site", 0}});
    component->SetParent(outer);
    component->SetFlag(K::ChildOfComponent, true);
    struct Case {
        int kind;
        uint32_t flags;
        const char* name;
        bool told;
    };
    const Case cases[] = {
        {K::VariableKind, K::ChildOfComponent, "Output", true},
        {K::LabelKind, K::ChildOfComponent, "Note", true},
        {K::ProbeKind, K::ChildOfComponent, "Probe", false},
        {K::VariableKind, K::ChildOfComponent | K::ComponentFunction, "Function", false},
    };
    Listen(component, "plant");
    Listen(outer, "site");
    for (const Case& c : cases) {
        log.clear();
        VnNamedObject* child = Make(c.kind, component, {{English(), c.name, 0}}, c.flags);
        const uint32_t counter = K::ChangeCounter();
        child->RemoveFromModel();
        const QString told = QStringLiteral(":definition childDeleted ") + QString::fromUtf8(c.name);
        EXPECT_EQ(log.contains(QStringLiteral("plant") + told), c.told) << c.name;
        EXPECT_EQ(log.contains(QStringLiteral("site") + told), c.told) << c.name;
        EXPECT_EQ(K::ChangeCounter(), counter + (c.told ? 1 : 0)) << c.name;
        EXPECT_EQ(K::ComponentFunctionRemovals(), 0);
    }
}

TEST_F(NameRemovalTest, AChildAddedWhileItsParentIsRemovedIsRemovedTooAndTheWalkEnds)
{
    VnNamedObject* component = Make(K::ComponentKind, root, {{English(), "Plant", 0}});
    VnNamedObject* child = Make(K::VariableKind, component, {{English(), "Output", 0}}, K::ChildOfComponent);
    VnNamedObject* late = nullptr;
    bool made = false;
    RecordingSink* sink = Listen(component, "plant");
    // Each deleted child makes another one appear, once (its naming is replicated too).
    sink->onDefinition = [&] {
        if (made)
            return;
        made = true;
        late = Make(K::VariableKind, component, {{English(), "Late", 0}}, K::ChildOfComponent);
    };
    component->RemoveFromModel();
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(child->PendingChangeList(), K::LaterDestruction);
    EXPECT_EQ(late->PendingChangeList(), K::LaterDestruction);
    EXPECT_EQ(component->Children().size(), 2);
}

// Records which holder's target followed a type map, and the type it got.
class HolderClient : public VnTypeClient
{
public:
    const VnType* Type(void*, const QVector<int>&, const QVector<int>&) override { return type; }
    bool FollowsWholeLists() const override { return true; }
    void InsertElements(void*, int, int, bool, int, const QByteArray&) override { calls.append(QStringLiteral("insert")); }
    void MoveElements(void*, int, int, int) override { calls.append(QStringLiteral("move")); }
    void DeleteElements(void*, int, int) override { calls.append(QStringLiteral("delete")); }
    void ResetElements(void*, int, int) override { calls.append(QStringLiteral("reset")); }
    void TypeChanged(void*) override { calls.append(QStringLiteral("changed")); }
    void BeginTypeReplacement(void*, const VnType*, const VnType*) override {}
    void TypeReplaced(void* target, const VnType*, const VnType* newType, int, int) override
    {
        calls.append(static_cast<VnNamedObject*>(target)->DebugName());
        replacement = newType;
    }
    const VnType* type = nullptr;
    VnConstPtr<VnType> replacement;  // the map holds it only while it is applied
    QStringList calls;
};

TEST_F(NameRemovalTest, RemovingAListTypeGivesItsUsersTheIntegersOneToN)
{
    VnNamedType places(root, 0);
    places.ApplyName(VnNameEntry(English(), QStringLiteral("Places"), 0), 0);
    places.SetCompiledType(VnPtr<VnType>(new VnElementListType(5, &places)));
    VnNamedObject* copy = Make(K::VariableKind, root, {{English(), "Copy", 0}}, K::ScenarioCopy);
    VnNamedObject* user = Make(K::VariableKind, root, {{English(), "User", 0}});
    VnNamedObject* gone = Make(K::VariableKind, root, {{English(), "Gone", 0}});
    VnNamedObject* type = Make(K::TypeKind, root, {{English(), "Kind", 0}});
    VnNamedObject* further = Make(K::LabelKind, root, {{English(), "Further", 0}});
    gone->MarkForDeletion();

    HolderClient client;
    client.type = places.CompiledType();
    // Registered in an order that differs from the order of the replacement.
    for (VnNamedObject* holder : {type, copy, gone, further, user})
        model.RegisterTypeClient(&client, holder, holder);
    QSet<VnNamedObject*> furtherObjects{further};
    VnModel::FurtherTypeMapObjects() = &furtherObjects;
    places.RemoveFromModel();
    VnModel::FurtherTypeMapObjects() = nullptr;

    ASSERT_EQ(client.calls.size(), 4);
    EXPECT_EQ(client.calls.first(), QStringLiteral("User"));
    EXPECT_EQ(QSet<QString>(client.calls.begin() + 1, client.calls.begin() + 3),
              (QSet<QString>{QStringLiteral("Copy"), QStringLiteral("Further")}));
    EXPECT_EQ(client.calls.last(), QStringLiteral("Kind"));
    ASSERT_TRUE(client.replacement);
    EXPECT_EQ(client.replacement->Kind(), VnType::IntegerKind);
    EXPECT_EQ(client.replacement->ElementCount(), 5);
    EXPECT_TRUE(places.IsMarkedForDeletion());
}

}  // namespace
