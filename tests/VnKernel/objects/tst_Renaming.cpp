#include "VnObjectTestSupport.h"
#include "VnTestLocales.h"

#include "VnNamedObject.h"
#include "base/VnException.h"
#include "model/VnModel.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnNameForms.h"
#include "objects/VnNamedObjectCommands.h"
#include "objects/VnNotifyFuns.h"
#include "objects/VnSymbolTable.h"
#include "undo/VnDoTransaction.h"
#include "undo/VnUndoManager.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

// Renaming: the uniqueness rule, the objects that resolve a name again, undo and redo.

namespace {

using K = VnNamedObject;

class RenamingTest : public ::testing::Test
{
protected:
    RenamingTest()
        : manager(&model), root(&model, K::SubmodelKind), left(&model, K::SubmodelKind),
          right(&model, K::SubmodelKind)
    {
        left.SetParent(&root);
        right.SetParent(&root);
    }

    static VnNameEntry En(const char* text, int form = 0) { return VnNameEntry(English(), QLatin1String(text), form); }

    // A rename as a user action: a name command in a transaction of its own.
    bool Rename(VnNamedObject* object, const VnNameEntry& name, int mode = VnSymbolTable::RefuseClash)
    {
        VnNamedObject::SetNameCommand command(object, name, mode);
        VnDoTransaction::CurrentOrOwn transaction(&model);
        return transaction.Do(command);
    }

    VnSymbolTable& Table() { return *model.SymbolTable(); }

    VnModel model;
    VnUndoManager manager;
    TestObject root;
    TestObject left;
    TestObject right;
};

TEST_F(RenamingTest, UniquenessAmongChildrenOfOneParent)
{
    struct Case {
        const char* label;
        const VnLocaleInfo* holderLocale;
        const char* existing;  // the name of a sibling, or of a child of another parent
        bool sibling;
        const VnLocaleInfo* locale;
        const char* wanted;
        int form;
        bool clash;
    };
    const Case cases[] = {
        {"same name, sibling", English(), "Sales", true, English(), "Sales", 0, true},
        {"case and blanks only", English(), "Sales Tax", true, English(), "sales_tax", 0, true},
        {"other parent", English(), "Sales", false, English(), "Sales", 0, false},
        {"another form of the sibling", English(), "Sales", true, English(), "Sales", 1, true},
        {"other locale", Locale("de_DE"), "Sales", true, English(), "Sales", 0, false},
        {"neutral, case differs", Neutral(), "sales", true, Neutral(), "Sales", 0, false},
        {"neutral, same text", Neutral(), "Sales", true, Neutral(), "Sales", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TestObject holder(&model, K::VariableKind);
        holder.SetParent(c.sibling ? &left : &right);
        holder.ApplyName(VnNameEntry(c.holderLocale, QLatin1String(c.existing), 0), VnSymbolTable::RefuseClash);
        TestObject object(&model, K::VariableKind);
        object.SetParent(&left);
        object.ApplyName(En("Own"), VnSymbolTable::RefuseClash);
        const VnNameList before = object.Names();
        const VnNameEntry name(c.locale, QLatin1String(c.wanted), c.form);

        if (c.clash) {
            try {
                object.ApplyName(name, VnSymbolTable::RefuseClash);
                ADD_FAILURE() << "no clash reported";
            } catch (const VnUserException& e) {
                EXPECT_EQ(e.Message(), QStringLiteral("Name %1 already defined.").arg(name.Text()));
            }
            EXPECT_EQ(object.Names(), before);
            // Mode 0 drops the name silently; a replay lets it through.
            object.ApplyName(name, VnSymbolTable::SkipClash);
            EXPECT_EQ(object.Names(), before);
            object.ApplyName(name, VnSymbolTable::NoClashCheck);
            EXPECT_EQ(object.Text(c.locale, c.form), name.Text());
        } else {
            EXPECT_NO_THROW(object.ApplyName(name, VnSymbolTable::RefuseClash));
            EXPECT_EQ(object.Text(c.locale, c.form), name.Text());
        }
    }
}

TEST_F(RenamingTest, OwnFormsNeverClashAndANewSpellingReplacesTheName)
{
    TestObject object(&model, K::VariableKind);
    object.SetParent(&left);
    object.ApplyName(En("Sales"), VnSymbolTable::RefuseClash);
    // A second form equal to the first.
    EXPECT_NO_THROW(object.ApplyName(En("Sales", 2), VnSymbolTable::RefuseClash));

    // Only the case changes: the name is re-spelled, in the list and in the index.
    ASSERT_TRUE(Rename(&object, En("SALES")));
    EXPECT_EQ(object.Text(English(), 0), QStringLiteral("SALES"));
    EXPECT_EQ(object.Names().size(), 2);
    EXPECT_EQ(Table().EntryCount(), 2);
    int spelled = 0;
    Table().VisitEntriesNamed(QStringLiteral("sales"), [&](const VnSymbolTable::IndexEntry& entry) {
        if (entry.form == 0)
            spelled += entry.text == QStringLiteral("SALES") ? 1 : 100;
    });
    EXPECT_EQ(spelled, 1);

    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(object.Text(English(), 0), QStringLiteral("Sales"));
    EXPECT_EQ(Table().EntryCount(), 2);
}

TEST_F(RenamingTest, ObjectsSharingTheOldOrNewNameResolveAgainAndUndoRestores)
{
    TestObject price(&model, K::VariableKind);
    price.SetParent(&left);
    price.ApplyName(En("Price"), VnSymbolTable::RefuseClash);
    TestObject cost(&model, K::VariableKind);  // under another parent: no clash
    cost.SetParent(&right);
    cost.ApplyName(En("Cost"), VnSymbolTable::RefuseClash);
    TestObject otherPrice(&model, K::VariableKind);
    otherPrice.SetParent(&right);
    otherPrice.ApplyName(En("price"), VnSymbolTable::RefuseClash);
    TestObject bystander(&model, K::VariableKind);
    bystander.SetParent(&right);
    bystander.ApplyName(En("Volume"), VnSymbolTable::RefuseClash);

    QStringList log;
    LoggingSink priceSink(&price, &log, QStringLiteral("price"));
    LoggingSink costSink(&cost, &log, QStringLiteral("cost"));
    LoggingSink otherSink(&otherPrice, &log, QStringLiteral("otherPrice"));
    LoggingSink bystanderSink(&bystander, &log, QStringLiteral("bystander"));

    ASSERT_TRUE(Rename(&price, En("Cost")));
    EXPECT_TRUE(log.contains(QStringLiteral("price:name")));
    EXPECT_TRUE(log.contains(QStringLiteral("cost:name(inherited)")));
    EXPECT_TRUE(log.contains(QStringLiteral("otherPrice:name(inherited)")));
    EXPECT_FALSE(log.join(QLatin1Char(' ')).contains(QStringLiteral("bystander")));
    EXPECT_TRUE(model.NameIndexChanged());
    EXPECT_EQ(Table().FindInScope(&left, En("cost"), true), &price);
    EXPECT_EQ(Table().FindInScope(&left, En("price"), true), nullptr);

    log.clear();
    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(price.Text(English(), 0), QStringLiteral("Price"));
    EXPECT_EQ(Table().FindInScope(&left, En("price"), true), &price);
    EXPECT_TRUE(log.contains(QStringLiteral("cost:name(inherited)")));
    EXPECT_TRUE(log.contains(QStringLiteral("otherPrice:name(inherited)")));

    ASSERT_TRUE(manager.Redo());
    EXPECT_EQ(price.Text(English(), 0), QStringLiteral("Cost"));
    EXPECT_EQ(Table().EntryCount(), 4);
}

TEST_F(RenamingTest, RefusedRenameLeavesTheNames)
{
    TestObject a(&model, K::VariableKind);
    a.SetParent(&left);
    a.ApplyName(En("Alpha"), VnSymbolTable::RefuseClash);
    TestObject b(&model, K::VariableKind);
    b.SetParent(&left);
    b.ApplyName(En("Beta"), VnSymbolTable::RefuseClash);

    EXPECT_FALSE(Rename(&b, En("alpha")));
    EXPECT_EQ(b.Text(English(), 0), QStringLiteral("Beta"));
    EXPECT_EQ(Table().FindInScope(&left, En("Alpha"), true), &a);
    // Whatever the failed action left recorded gives nothing else back.
    while (manager.Undo()) {
    }
    EXPECT_EQ(b.Names(), VnNameList({En("Beta")}));
    EXPECT_EQ(Table().EntryCount(), 2);
}

TEST_F(RenamingTest, AnObjectLeftWithoutNamesGetsItsDefaultName)
{
    TestObject a(&model, K::VariableKind);
    a.SetParent(&left);
    a.ApplyName(En("Alpha"), VnSymbolTable::RefuseClash);
    TestObject b(&model, K::VariableKind);
    b.SetParent(&left);
    // Unnamed; a clashing name in mode 0 is not taken, the default name is.
    b.ApplyName(En("Alpha"), VnSymbolTable::SkipClash);
    ASSERT_EQ(b.Names().size(), 1);
    EXPECT_EQ(b.Names().first().Form(), 4);
    // A refused name in mode 1 too.
    TestObject c(&model, K::VariableKind);
    c.SetParent(&left);
    EXPECT_THROW(c.ApplyName(En("Alpha"), VnSymbolTable::RefuseClash), VnUserException);
    ASSERT_EQ(c.Names().size(), 1);
    EXPECT_EQ(c.Names().first().Form(), 4);
    // A name of its own drops the default one.
    c.ApplyName(En("Gamma"), VnSymbolTable::RefuseClash);
    EXPECT_EQ(c.Names(), VnNameList({En("Gamma")}));
}

TEST_F(RenamingTest, ANamedObjectTakesOverAnUnknownObjectOfItsName)
{
    TestObject unknown(&model, K::UnknownKind);
    unknown.SetParent(&right);
    unknown.ApplyName(En("Demand"), VnSymbolTable::RefuseClash);
    QStringList log;
    LoggingSink term(&unknown, &log, QStringLiteral("term"));

    TestObject demand(&model, K::VariableKind);
    demand.SetParent(&left);
    ASSERT_TRUE(Rename(&demand, En("Demand")));
    // The term that named the unknown object now names the new one and resolved again.
    EXPECT_EQ(term.Object(), &demand);
    EXPECT_TRUE(log.contains(QStringLiteral("term:name")));
    EXPECT_TRUE(unknown.IsMarkedForDeletion());
    EXPECT_TRUE(model.ChangedObjects().contains(&unknown));

    // With unknown objects kept apart, nothing is taken over.
    TestObject other(&model, K::UnknownKind);
    other.SetParent(&right);
    other.ApplyName(En("Supply"), VnSymbolTable::RefuseClash);
    model.SetKeepUnknownObjectsApart(true);
    TestObject supply(&model, K::VariableKind);
    supply.SetParent(&left);
    ASSERT_TRUE(Rename(&supply, En("Supply")));
    EXPECT_FALSE(other.IsMarkedForDeletion());
}

// An object inside a component whose renames are repeated in an instance.
class ReplicatingObject : public TestObject
{
public:
    using TestObject::TestObject;
    bool AsksForNameNotifications() const override { return true; }
};

// Repeats each rename of its object on the target, as an instance's sink does.
class ReplaySink : public VnNamedObjectSink
{
public:
    ReplaySink(VnNamedObject* object, VnNamedObject* target) : VnNamedObjectSink(object), mTarget(target) {}
    void ObjectDestroyed() override { Detach(); }
    void DefinitionChanged(const QVector<VnNamedObject*>&, NotifyDefinitionFun& fun) override
    {
        ASSERT_EQ(VnNamedObject::NotificationOrigin(), Object());
        fun.Apply(mTarget, false);
    }

private:
    VnNamedObject* mTarget;
};

TEST_F(RenamingTest, AClashWhileReplicatingNumbersTheInstancesObject)
{
    // left stands for the component, right for its instance.
    TestObject component(&model, K::ComponentKind);
    component.SetParent(&left);
    ReplicatingObject source(&model, K::VariableKind, K::ChildOfComponent);
    source.SetParent(&component);
    source.ApplyName(En("Income"), VnSymbolTable::RefuseClash);
    TestObject copy(&model, K::VariableKind);  // the source's counterpart in an instance
    copy.SetParent(&right);
    copy.ApplyName(En("Income"), VnSymbolTable::RefuseClash);
    TestObject own(&model, K::VariableKind);  // the instance's own object
    own.SetParent(&right);
    own.ApplyName(En("Profit"), VnSymbolTable::RefuseClash);
    ReplaySink sink(&component, &copy);

    // A user's rename starts a new replicated change.
    VnNamedObject::BumpChangeCounter();
    ASSERT_TRUE(Rename(&source, En("Profit")));
    EXPECT_EQ(VnNamedObject::NotificationOrigin(), nullptr);
    EXPECT_EQ(copy.Text(English(), 0), QStringLiteral("Profit"));
    EXPECT_EQ(own.Text(English(), 0), QStringLiteral("Profit 1"));
    EXPECT_EQ(Table().FindInScope(&right, En("Profit"), true), &copy);

    // One user action: undo gives every object its name back.
    while (manager.Undo()) {
    }
    EXPECT_EQ(source.Text(English(), 0), QStringLiteral("Income"));
    EXPECT_EQ(copy.Text(English(), 0), QStringLiteral("Income"));
    EXPECT_EQ(own.Text(English(), 0), QStringLiteral("Profit"));
}

TEST_F(RenamingTest, NameListsAndFiveFormsRegisterEachName)
{
    TestObject a(&model, K::VariableKind);
    a.SetParent(&left);
    a.ApplyName(En("Alpha"), VnSymbolTable::RefuseClash);
    TestObject b(&model, K::VariableKind);
    b.SetParent(&left);

    VnNameForms forms(English());
    forms.SetForm(0, QStringLiteral("Beta"));
    forms.SetForm(1, QStringLiteral("alpha"));
    {
        // The user's change stops at the refused form, and the transaction takes it back.
        VnNamedObject::SetNamesCommand command(&b, forms, VnSymbolTable::RefuseClash);
        VnDoTransaction::CurrentOrOwn transaction(&model);
        EXPECT_FALSE(transaction.Do(command));
    }
    EXPECT_TRUE(b.Text(English(), 1).isEmpty());
    EXPECT_EQ(Table().FindInScope(&left, En("alpha"), true), &a);

    forms.SetForm(1, QStringLiteral("B"));
    b.ApplyNames(forms, VnSymbolTable::RefuseClash);
    EXPECT_EQ(b.NameForms(English()).Form(1), QStringLiteral("B"));
    EXPECT_EQ(Table().FindInScope(&left, En("beta"), true), &b);

    // A whole list is taken over as it is, generated name included.
    const VnNameList list = {VnNameEntry(Neutral(), QStringLiteral("Variable 7"), 4), En("Gamma")};
    b.ApplyNameList(list, VnSymbolTable::NoClashCheck);
    EXPECT_EQ(b.Names().size(), 2);
    EXPECT_EQ(b.Names().first().Form(), 4);
    EXPECT_EQ(Table().FindInScope(&left, En("beta"), true), nullptr);
    EXPECT_EQ(Table().FindInScope(&left, En("gamma"), true), &b);
}

TEST_F(RenamingTest, ABuiltInNameIsClaimedFromSiblings)
{
    TestObject user(&model, K::VariableKind);
    user.SetParent(&left);
    user.ApplyName(En("Sum"), VnSymbolTable::RefuseClash);
    TestObject elsewhere(&model, K::VariableKind);
    elsewhere.SetParent(&right);
    elsewhere.ApplyName(En("Sum"), VnSymbolTable::RefuseClash);
    TestObject builtIn(&model, K::FunctionKind, 0, 7);
    builtIn.SetParent(&left);
    builtIn.ApplyName(En("Total"), VnSymbolTable::RefuseClash);
    QStringList log;
    LoggingSink userSink(&user, &log, QStringLiteral("user"));

    Table().ClaimName(&builtIn, En("SUM"));
    EXPECT_EQ(builtIn.Text(English(), 0), QStringLiteral("SUM"));
    EXPECT_EQ(user.Text(English(), 0), QStringLiteral("Sum 1"));
    EXPECT_EQ(elsewhere.Text(English(), 0), QStringLiteral("Sum"));
    EXPECT_TRUE(log.contains(QStringLiteral("user:name")));
    EXPECT_EQ(Table().FindInScope(&left, En("sum"), true), &builtIn);
    EXPECT_EQ(Table().FindInScope(&left, En("Sum 1"), true), &user);
    EXPECT_EQ(Table().EntryCount(), 3);
}

TEST(NameTextsTest, SplittingAnEditedNameText)
{
    const QString unchanged(QChar(VnNamedObject::UnchangedForm));
    struct Case {
        const char* text;
        QStringList forms;
    };
    const Case cases[] = {
        {"Sales", {"Sales", unchanged, unchanged, unchanged, unchanged}},
        {"Sales&S", {"Sales", "S", "", "", unchanged}},
        {"a&&c", {"a", "", "c", "", unchanged}},
        {"&b", {"", "b", "", "", unchanged}},
        {"a&b&c&d&e", {"a", "b", "c", "d", unchanged}},
        {"'x&y'&z", {"x", "y", "z", "", unchanged}},  // quotes do not change "&"
        {"'it''s' = i, j", {"it's", unchanged, unchanged, unchanged, "i, j"}},
        {" Net  sales &  N ", {"Net  sales", "N", "", "", unchanged}},
        {"", {"", unchanged, unchanged, unchanged, unchanged}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QString forms[5];
        VnNamedObject::SplitNameText(QString::fromUtf8(c.text), forms);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(forms[i], c.forms[i]) << "form " << i;
    }
}

TEST(NameTextsTest, JoiningTheFormsOfALocale)
{
    VnModel model;
    TestObject object(&model, K::VariableKind);
    const VnLocaleInfo* en = English();
    object.ApplyName(VnNameEntry(en, QStringLiteral("a"), 0), 2);
    object.ApplyName(VnNameEntry(en, QStringLiteral("c"), 2), 2);
    object.ApplyName(VnNameEntry(en, QStringLiteral("i"), 4), 2);
    EXPECT_EQ(object.NameListText(en, false), QStringLiteral("a&&c"));
    EXPECT_EQ(object.NameListText(en, true), QStringLiteral("a&&c&&i"));
    object.ApplyName(VnNameEntry(en, QString(), 0), 2);
    object.ApplyName(VnNameEntry(en, QStringLiteral("net sales"), 1), 2);
    EXPECT_EQ(object.NameListText(en, false), QStringLiteral("&'net sales'&c"));
}

TEST(NameTextsTest, BestNameEntryForALocaleAndForm)
{
    const VnLocaleInfo* en = English();
    const VnLocaleInfo* de = Locale("de_DE");
    const VnLocaleInfo* fr = Locale("fr_FR");
    const QVector<const VnLocaleInfo*> ranking = {en, de};
    struct Case {
        const char* label;
        VnNameList list;
        const VnLocaleInfo* wanted;
        int form;
        bool exact;
        const char* expected;
    };
    const Case cases[] = {
        {"empty list", {}, en, 0, false, ""},
        {"exact", {VnNameEntry(de, "Umsatz", 0), VnNameEntry(en, "Sales", 0)}, en, 0, false, "Sales"},
        {"short wanted, name only", {VnNameEntry(en, "Sales", 0)}, en, 1, false, "Sales"},
        {"plural short prefers short", {VnNameEntry(en, "Sales", 0), VnNameEntry(en, "S", 1)}, en, 3, false, "S"},
        {"other locale by rank", {VnNameEntry(fr, "Ventes", 0), VnNameEntry(de, "Umsatz", 0)}, en, 0, false, "Umsatz"},
        {"unranked only, exact languages", {VnNameEntry(fr, "Ventes", 0)}, en, 0, true, "Ventes"},
        {"neutral beats another locale", {VnNameEntry(de, "Umsatz", 0), VnNameEntry(nullptr, "S1", 4)}, en, 0, false,
         "S1"},
        {"own locale beats a worse neutral form", {VnNameEntry(nullptr, "S1", 4), VnNameEntry(en, "Sales", 1)}, en, 0,
         false, "Sales"},
        {"a better neutral form beats the own locale", {VnNameEntry(nullptr, "S1", 0), VnNameEntry(en, "Sales", 1)}, en,
         0, false, "S1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(VnNamedObject::BestNameEntry(c.list, c.wanted, c.form, ranking, c.exact).Text(),
                  QString::fromUtf8(c.expected));
    }
}

TEST(NameTextsTest, NameListsAsValuesForTheClipboard)
{
    const VnNameList names = {VnNameEntry(English(), "Sales", 0), VnNameEntry(Locale("de_DE"), "Umsatz", 1),
                              VnNameEntry(nullptr, "Variable 3", 4)};
    const QVariant value = VnNamedObject::NameListToValue(names);
    ASSERT_EQ(value.toList().size(), 3);
    EXPECT_EQ(value.toList().at(1).toList(), QVariantList({1, QStringLiteral("de_DE"), QStringLiteral("Umsatz")}));
    const VnNameList back = VnNamedObject::NameListFromValue(value);
    EXPECT_TRUE(VnNamedObject::SameNamesExactly(back, names));
}

TEST(NameTextsTest, ClassifyingClashesOfNameSets)
{
    const VnLocaleInfo* en = English();
    const VnLocaleInfo* de = Locale("de_DE");
    const VnNameList mine = {VnNameEntry(en, "Sales", 0), VnNameEntry(de, "Umsatz", 0)};
    EXPECT_EQ(VnSymbolTable::ClassifyNameClash(mine, {VnNameEntry(en, "sales", 1)}), 4);
    EXPECT_EQ(VnSymbolTable::ClassifyNameClash(mine, {VnNameEntry(nullptr, "Umsatz", 0)}), 2);
    EXPECT_EQ(VnSymbolTable::ClassifyNameClash(mine, {VnNameEntry(de, "Sales", 0)}), 1);
    EXPECT_EQ(VnSymbolTable::ClassifyNameClash(mine, {VnNameEntry(de, "Sales", 0), VnNameEntry(en, "Umsatz", 0),
                                                      VnNameEntry(en, "SALES", 0)}),
              5);
    EXPECT_EQ(VnSymbolTable::ClassifyNameClash(mine, {VnNameEntry(en, "Cost", 0)}), 0);
    VnNameForms forms(en);
    forms.SetForm(2, QStringLiteral("Umsatz"));
    EXPECT_EQ(VnSymbolTable::ClassifyNamesClash(forms, mine), 1);
}

}  // namespace
