#include "VnObjectTestSupport.h"
#include "VnTestLocales.h"
#include "VnTestSupport.h"

#include "VnNamedObject.h"
#include "model/VnModel.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnNamedObjectCommands.h"
#include "objects/VnSymbolTable.h"
#include "undo/VnDoTransaction.h"
#include "undo/VnUndoManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using K = VnNamedObject;

struct Name {
    const VnLocaleInfo* locale;
    const char* text;
};

class UniqueNamesTest : public ::testing::Test
{
protected:
    UniqueNamesTest() : manager(&model), locales(*model.SymbolTable()->Locales())
    {
        german = locales.Insert(VnNamedObject::LocaleByName(QStringLiteral("de_DE")), true);
    }

    VnNamedObject* Make(VnNamedObject* parent, std::initializer_list<Name> names, int kind = K::VariableKind)
    {
        objects.push_back(std::make_unique<TestObject>(&model, kind));
        VnNamedObject* object = objects.back().get();
        object->SetParent(parent);
        for (const Name& name : names)
            object->ApplyName(VnNameEntry(name.locale, QString::fromUtf8(name.text)), 0);
        return object;
    }

    void Move(VnNamedObject* object, VnNamedObject* parent)
    {
        VnNamedObject::SetParentCommand command(object, parent, true);
        VnDoTransaction::CurrentOrOwn transaction(&model);
        transaction.DoOrThrow(command);
    }

    VnSymbolTable& Table() { return *model.SymbolTable(); }

    // The locales of the model's collection, which replayed name commands resolve to.
    const VnLocaleInfo* English() const { return locales.DefaultLocale(); }
    const VnLocaleInfo* German() const { return german; }

    VnModel model;
    VnUndoManager manager;
    VnLocaleCollection& locales;
    const VnLocaleInfo* german = nullptr;
    std::vector<std::unique_ptr<TestObject>> objects;
};

// --- numbering after a move

TEST_F(UniqueNamesTest, MovedObjectsAreNumberedByTheirFirstDigitRun)
{
    const struct {
        const char* what;
        std::vector<Name> siblings;
        std::vector<Name> names;
        std::vector<const char*> expected;  // the names after the move, in the same order
    } cases[] = {
        {"no clash", {{English(), "Price"}}, {{English(), "Cost"}}, {"Cost"}},
        {"clash", {{English(), "Cost"}}, {{English(), "Cost"}}, {"Cost 1"}},
        {"clash ignoring case and blanks", {{English(), "cost_rate"}}, {{English(), "Cost rate"}}, {"Cost rate 1"}},
        {"next free number", {{English(), "Cost"}, {English(), "Cost 1"}}, {{English(), "Cost"}}, {"Cost 2"}},
        {"first digit run replaced", {{English(), "Stock 7"}}, {{English(), "Stock 7"}}, {"Stock 1"}},
        {"first of several digit runs", {{English(), "A1B2"}, {English(), "A1B2 1"}}, {{English(), "A1B2"}},
         {"A2B2"}},
        {"each locale numbered", {{English(), "Cost"}, {German(), "Kosten"}}, {{English(), "Cost"},
         {German(), "Kosten"}}, {"Cost 1", "Kosten 1"}},
        {"only the clashing locale", {{English(), "Cost"}}, {{English(), "Cost"}, {German(), "Kosten"}},
         {"Cost 1", "Kosten"}},
        {"different locales never clash", {{German(), "Cost"}}, {{English(), "Cost"}}, {"Cost"}},
        {"neutral names clash only when equal", {{Neutral(), "cost"}}, {{Neutral(), "Cost"}}, {"Cost"}},
        {"equal neutral names clash", {{Neutral(), "Cost"}}, {{Neutral(), "Cost"}}, {"Cost 1"}},
    };
    for (const auto& c : cases) {
        VnNamedObject* target = Make(nullptr, {{English(), "Target"}}, K::SubmodelKind);
        VnNamedObject* source = Make(nullptr, {{English(), "Source"}}, K::SubmodelKind);
        for (const Name& sibling : c.siblings) {
            VnNamedObject* other = Make(target, {});
            other->ApplyName(VnNameEntry(sibling.locale, QString::fromUtf8(sibling.text)), 0);
        }
        VnNamedObject* object = Make(source, {});
        for (const Name& name : c.names)
            object->ApplyName(VnNameEntry(name.locale, QString::fromUtf8(name.text)), 0);

        Move(object, target);
        ASSERT_EQ(object->Parent(), target) << c.what;
        for (size_t i = 0; i < c.names.size(); ++i) {
            const QString expected = QString::fromUtf8(c.expected[i]);
            const VnNameEntry now(c.names[i].locale, object->Text(c.names[i].locale, 0));
            EXPECT_EQ(now.Text(), expected) << c.what;
            // The index answers the new name.
            EXPECT_EQ(Table().FindInScope(target, now, true), object) << c.what;
        }
        target->MarkForDeletion();
        source->MarkForDeletion();
    }
}

TEST_F(UniqueNamesTest, UndoRestoresTheNameAndTheParent)
{
    VnNamedObject* source = Make(nullptr, {{English(), "Source"}}, K::SubmodelKind);
    VnNamedObject* target = Make(nullptr, {{English(), "Target"}}, K::SubmodelKind);
    Make(target, {{English(), "Cost"}});
    VnNamedObject* object = Make(source, {{English(), "Cost"}, {German(), "Kosten"}});
    QStringList log;
    LoggingSink sink(object, &log, QStringLiteral("cost"));

    Move(object, target);
    EXPECT_EQ(object->Text(English(), 0), QStringLiteral("Cost 1"));
    EXPECT_TRUE(log.contains(QStringLiteral("cost:name")));

    // The move and the renaming are undone in turn: first the parent, then the names.
    while (manager.UndoCount() > 0)
        ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(object->Parent(), source);
    EXPECT_EQ(object->Text(English(), 0), QStringLiteral("Cost"));
    EXPECT_EQ(object->Text(German(), 0), QStringLiteral("Kosten"));
    EXPECT_EQ(Table().FindInScope(source, VnNameEntry(English(), QStringLiteral("Cost")), true), object);

    // Redo moves again; the renaming is replayed from the recorded list.
    while (manager.RedoCount() > 0)
        ASSERT_TRUE(manager.Redo());
    EXPECT_EQ(object->Parent(), target);
    EXPECT_EQ(object->Text(English(), 0), QStringLiteral("Cost 1"));
}

TEST_F(UniqueNamesTest, MovesWithoutRenameOrDuringReplayKeepTheNames)
{
    VnNamedObject* target = Make(nullptr, {{English(), "Target"}}, K::SubmodelKind);
    Make(target, {{English(), "Cost"}});
    VnNamedObject* object = Make(nullptr, {{English(), "Cost"}});

    VnNamedObject::SetParentCommand command(object, target, false);
    {
        VnDoTransaction::CurrentOrOwn transaction(&model);
        transaction.DoOrThrow(command);
    }
    EXPECT_EQ(object->Parent(), target);
    EXPECT_EQ(object->Text(English(), 0), QStringLiteral("Cost"));
    EXPECT_EQ(manager.UndoCount(), 1);
}

TEST_F(UniqueNamesTest, MakeNameUniqueReportsWhetherItChanged)
{
    VnNamedObject* parent = Make(nullptr, {{English(), "P"}}, K::SubmodelKind);
    VnNamedObject* a = Make(parent, {{English(), "Flow"}});
    VnNamedObject* b = Make(parent, {{English(), "Flow"}});
    VnNameEntry entry(English(), QStringLiteral("Flow"));
    EXPECT_TRUE(Table().MakeNameUnique(b, entry));
    EXPECT_EQ(entry.Text(), QStringLiteral("Flow 1"));
    EXPECT_EQ(b->Text(English(), 0), QStringLiteral("Flow 1"));
    VnNameEntry again = entry;
    EXPECT_FALSE(Table().MakeNameUnique(b, again));
    EXPECT_EQ(again.Text(), QStringLiteral("Flow 1"));
    // A sibling marked for deletion does not clash.
    b->MarkForDeletion();
    VnNamedObject* c = Make(parent, {{English(), "Flow 1"}});
    VnNameEntry third(English(), QStringLiteral("Flow 1"));
    EXPECT_FALSE(Table().MakeNameUnique(c, third));
    EXPECT_EQ(a->Text(English(), 0), QStringLiteral("Flow"));
}

// --- names from patterns

TEST_F(UniqueNamesTest, NamesFromPatterns)
{
    const struct {
        const char* what;
        std::vector<Name> siblings;
        Name pattern;
        const char* sibling;    // UniqueName
        const char* newChild;   // UniqueNameInScope
    } cases[] = {
        {"free", {}, {English(), "Stock"}, "Stock", "Stock"},
        {"taken", {{English(), "Stock"}}, {English(), "Stock"}, "Stock 1", "Stock 2"},
        {"taken twice", {{English(), "Stock"}, {English(), "Stock 1"}, {English(), "Stock 2"}},
         {English(), "Stock"}, "Stock 3", "Stock 3"},
        {"last digit run", {{English(), "Stock 3"}}, {English(), "Stock 3"}, "Stock 1", "Stock 2"},
        {"numbers skipped when taken", {{English(), "Stock 3"}, {English(), "stock1"}}, {English(), "Stock 3"},
         "Stock 2", "Stock 2"},
        {"last of several digit runs", {{English(), "R2D2"}}, {English(), "R2D2"}, "R2D1", "R2D3"},
        {"placeholder", {}, {English(), "Item %1"}, "Item 1", "Item 1"},
        {"placeholder taken", {{English(), "Item 1"}}, {English(), "Item %1"}, "Item 2", "Item 2"},
        {"another locale", {{German(), "Stock"}}, {English(), "Stock"}, "Stock", "Stock"},
        {"neutral, other case", {{Neutral(), "stock"}}, {Neutral(), "Stock"}, "Stock", "Stock"},
        {"neutral, same text", {{Neutral(), "Stock"}}, {Neutral(), "Stock"}, "Stock 1", "Stock 2"},
        {"German", {{German(), "Größe"}}, {German(), "größe"}, "größe 1", "größe 2"},
    };
    for (const auto& c : cases) {
        VnNamedObject* parent = Make(nullptr, {{English(), "Parent"}}, K::SubmodelKind);
        for (const Name& sibling : c.siblings)
            Make(parent, {sibling});
        VnNamedObject* object = Make(parent, {});
        const VnNameEntry pattern(c.pattern.locale, QString::fromUtf8(c.pattern.text));

        const VnNameEntry name = object->UniqueName(pattern);
        EXPECT_EQ(name.Text(), QString::fromUtf8(c.sibling)) << c.what;
        EXPECT_EQ(name.Locale(), c.pattern.locale) << c.what;
        EXPECT_EQ(Table().UniqueNameInScope(pattern, parent).Text(), QString::fromUtf8(c.newChild)) << c.what;
        parent->MarkForDeletion();
    }
}

TEST_F(UniqueNamesTest, TheObjectsOwnNameCountsAndUniqueNameBesideCountsBothFamilies)
{
    VnNamedObject* left = Make(nullptr, {{English(), "Left"}}, K::SubmodelKind);
    VnNamedObject* right = Make(nullptr, {{English(), "Right"}}, K::SubmodelKind);
    VnNamedObject* object = Make(left, {{English(), "Stock"}});
    VnNamedObject* other = Make(right, {{English(), "Other"}});
    Make(right, {{English(), "Stock 2"}});
    const VnNameEntry stock(English(), QStringLiteral("Stock"));

    EXPECT_EQ(object->UniqueName(stock).Text(), QStringLiteral("Stock 1"));
    EXPECT_EQ(object->UniqueNameBeside(stock, other).Text(), QStringLiteral("Stock 3"));
    EXPECT_EQ(Table().UniqueNameBeside(VnNameEntry(English(), QStringLiteral("Free")), object, other).Text(),
              QStringLiteral("Free"));
}

}  // namespace
