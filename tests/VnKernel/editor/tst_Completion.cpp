#include "VnEditorTestModel.h"
#include "VnHighlighterTestSupport.h"

#include "VnNamedObject.h"
#include "editor/VnCompletion.h"
#include "editor/VnSyntaxHighlighter.h"
#include "editor/VnTokenClass.h"

#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <vector>

namespace completion_tests {

// The name a completion offers for a typed text, by locale, form and form preference.
TEST(BestNameForm, ChoosesTheCheapestMatchingName)
{
    const VnLocaleInfo* en = VnNamedObject::LocaleByName(QStringLiteral("en_GB"));
    const VnLocaleInfo* de = VnNamedObject::LocaleByName(QStringLiteral("de_DE"));
    ASSERT_NE(en, de);
    const VnNameList population = {VnNameEntry(en, QStringLiteral("Population"), 0),
                                   VnNameEntry(en, QStringLiteral("Pop"), 1),
                                   VnNameEntry(de, QStringLiteral("Bev\u00F6lkerung"), 0)};
    const VnNameList time = {VnNameEntry(de, QStringLiteral("Zeitachse"), 4), VnNameEntry(en, QStringLiteral("Zeit"), 4)};
    const VnNameList twins = {VnNameEntry(en, QStringLiteral("Stock_A"), 0), VnNameEntry(en, QStringLiteral("StockA"), 0)};
    struct Case
    {
        const char* name;
        const VnNameList& names;
        QString typed;
        bool localeTag;
        int preference;  // of the object's kind group: 1 short names
        QString chosen;  // empty: none
    };
    const std::vector<Case> cases = {
        {"the full form first", population, "pop", false, 0, "Population"},
        {"the short form first", population, "POP", false, 1, "Pop"},
        {"a name shorter than the typed text does not match", population, "popu", false, 1, "Population"},
        {"ignorable characters in the typed text", population, "po_ p", false, 0, "Population"},
        {"another locale costs more but is offered", population, "bev", false, 0, "Bev\u00F6lkerung"},
        {"a locale tag excludes other locales", population, "bev", true, 0, ""},
        {"nothing matches", population, "popx", false, 0, ""},
        {"form 4 in the locale", time, "zeit", false, 0, "Zeit"},
        {"form 4 in another locale is never chosen", time, "zeita", false, 0, ""},
        {"on equal cost the earlier name", twins, "stocka", false, 0, "Stock_A"},
        {"an empty text matches every name", population, "", false, 1, "Pop"},
    };
    for (const Case& c : cases) {
        const auto best = BestNameForm(c.preference, c.typed, en, c.localeTag, c.names);
        EXPECT_EQ(best ? best->Text() : QString(), c.chosen) << c.name;
    }
}

using C = VnTokenClass;
using K = VnNamedObject;

// Names to complete around the definition of "Target" in submodel "Sub".
class CompletionTest : public ::testing::Test
{
protected:
    CompletionTest()
    {
        sub = m.Make(K::SubmodelKind, m.root, QStringLiteral("Sub"));
        target = m.Make(K::VariableKind, sub, QStringLiteral("Target"));
        population = m.Make(K::VariableKind, sub, QStringLiteral("Population"));
        growth = m.Make(K::VariableKind, sub, QStringLiteral("Pop growth"));
        price = m.Make(K::VariableKind, sub, QStringLiteral("Price"));
        german = m.locales.InsertLocale(VnNamedObject::LocaleByName(QStringLiteral("de_DE")), true);
        m.locales.SetCurrentLocale(m.English());
        preis = m.MakeNamed(K::VariableKind, sub, german, QStringLiteral("Preis"));
        m.Make(K::UnknownKind, sub, QStringLiteral("Popcorn"));
        m.Make(K::UnitKind, m.root, QStringLiteral("Pounds"));
        // Two objects of one name, neither of them nearer to Target than the other.
        VnNamedObject* left = m.Make(K::SubmodelKind, m.root, QStringLiteral("Left"));
        VnNamedObject* right = m.Make(K::SubmodelKind, m.root, QStringLiteral("Right"));
        leftTank = m.Make(K::VariableKind, left, QStringLiteral("Tank"));
        rightTank = m.Make(K::VariableKind, right, QStringLiteral("Tank"));
    }

    CompletionResult Complete(const QString& text, VnNamedObject* owner = nullptr, bool declarationStart = false,
                              bool afterBracket = false)
    {
        return CompletionCandidates(text, owner ? owner : target, declarationStart, false, afterBracket, false, false);
    }

    // "text=class" of each entry, in order.
    static QStringList Entries(const CompletionResult& result)
    {
        QStringList entries;
        for (const CompletionEntry& entry : result.entries)
            entries << entry.text + QLatin1Char('=') + QString::number(entry.tokenClass);
        return entries;
    }
    static QString Entry(const QString& text, int tokenClass)
    {
        return text + QLatin1Char('=') + QString::number(tokenClass);
    }

    EditorTestModel m;
    VnNamedObject* sub;
    VnNamedObject* target;
    VnNamedObject* population;
    VnNamedObject* growth;
    VnNamedObject* price;
    VnNamedObject* preis;
    VnNamedObject* leftTank;
    VnNamedObject* rightTank;
    const VnLocaleInfo* german;
};

TEST_F(CompletionTest, OffersTheNamesThatBeginWithTheWordBeforeTheCursor)
{
    const CompletionResult pop = Complete(QStringLiteral("x + Po"));
    EXPECT_EQ(pop.prefix, QStringLiteral("Po"));
    // Sorted by name, code unit by code unit; unknown objects are never offered.
    EXPECT_EQ(Entries(pop), QStringList({Entry(QStringLiteral("'Pop growth'"), C::Variable),
                                         Entry(QStringLiteral("Population"), C::Variable),
                                         Entry(QStringLiteral("Pounds"), C::Unit)}));
    EXPECT_EQ(pop.entries.at(1).object, population);
    // Case, blanks and underscores of the typed text do not count.
    EXPECT_EQ(Entries(Complete(QStringLiteral("pop_G"))),
              QStringList({Entry(QStringLiteral("'Pop growth'"), C::Variable)}));
    // An unclosed quoted name is completed; the prefix includes its mark.
    const CompletionResult quoted = Complete(QStringLiteral("'Pop g"));
    EXPECT_EQ(quoted.prefix, QStringLiteral("'Pop g"));
    EXPECT_EQ(Entries(quoted), QStringList({Entry(QStringLiteral("'Pop growth'"), C::Variable)}));
    // Keywords and functions by their written forms.
    EXPECT_EQ(Entries(Complete(QStringLiteral("ma"))),
              QStringList({Entry(QStringLiteral("max"), C::Function), Entry(QStringLiteral("maximise"), C::Keyword)}));
    EXPECT_EQ(Entries(Complete(QStringLiteral("the"))), QStringList({Entry(QStringLiteral("then"), C::Keyword)}));
}

TEST_F(CompletionTest, NothingToCompleteGivesAnEmptyList)
{
    const struct {
        const char* text;
        const char* prefix;
    } cases[] = {
        {"Population", "Population"},      // exactly one object, named as typed
        {"'Population'", ""},              // a closed quoted name
        {"Population ", ""},               // the word does not end at the cursor
        {"x + ", ""},
        {"3", ""},
        {"x +", "+"},                      // an operator has no name text to complete
        {"Qz", "Qz"},                      // no name begins so
        {"", ""},
    };
    for (const auto& c : cases) {
        const CompletionResult result = Complete(QString::fromUtf8(c.text));
        EXPECT_TRUE(result.entries.isEmpty()) << c.text;
        EXPECT_EQ(result.prefix, QString::fromUtf8(c.prefix)) << c.text;
    }
}

TEST_F(CompletionTest, QualifiedNamesCompleteAmongTheChildrenOfTheirScope)
{
    // After a dot: every child of the object before it, the qualifier kept.
    const CompletionResult children = Complete(QStringLiteral("Sub."));
    EXPECT_EQ(children.prefix, QStringLiteral("Sub."));
    EXPECT_EQ(Entries(children), QStringList({Entry(QStringLiteral("Sub.'Pop growth'"), C::Variable),
                                              Entry(QStringLiteral("Sub.Popcorn"), C::UnknownName),
                                              Entry(QStringLiteral("Sub.Population"), C::Variable),
                                              Entry(QStringLiteral("Sub.Preis"), C::Variable),
                                              Entry(QStringLiteral("Sub.Price"), C::Variable),
                                              Entry(QStringLiteral("Sub.Target"), C::Variable)}));
    // A typed last part narrows them; objects of the name elsewhere are left out.
    EXPECT_EQ(Entries(Complete(QStringLiteral("#Left.Ta"))),
              QStringList({Entry(QStringLiteral("#Left.Tank"), C::Variable)}));
    EXPECT_EQ(Entries(Complete(QStringLiteral("Sub.Pri"))),
              QStringList({Entry(QStringLiteral("Sub.Price"), C::Variable)}));
}

TEST_F(CompletionTest, ObjectsOfOneNameAreAllListed)
{
    // Neither Tank is read from Target's scope, so each is written with its parent.
    const CompletionResult result = Complete(QStringLiteral("Tan"));
    ASSERT_EQ(result.entries.size(), 2);
    EXPECT_EQ(Entries(result), QStringList({Entry(QStringLiteral("Left.Tank"), C::Variable),
                                            Entry(QStringLiteral("Right.Tank"), C::Variable)}));
    // A name that Target's scope reads as another object is not offered.
    VnNamedObject* near = m.Make(K::VariableKind, sub, QStringLiteral("Tank"));
    const CompletionResult nearest = Complete(QStringLiteral("Tan"));
    ASSERT_EQ(nearest.entries.size(), 1);
    EXPECT_EQ(nearest.entries.first().object, near);
    EXPECT_EQ(nearest.entries.first().text, QStringLiteral("Tank"));
}

TEST_F(CompletionTest, LocaleTagsChooseTheLocaleOfTheNames)
{
    // Without a tag a name of another locale is offered when nothing in the locale matches.
    EXPECT_EQ(Entries(Complete(QStringLiteral("Prei"))), QStringList({Entry(QStringLiteral("Preis"), C::Variable)}));
    EXPECT_EQ(Entries(Complete(QStringLiteral("Pr"))), QStringList({Entry(QStringLiteral("Preis"), C::Variable),
                                                                    Entry(QStringLiteral("Price"), C::Variable)}));
    // With one, only names of that locale.
    const CompletionResult tagged = Complete(QStringLiteral("_de_Pr"));
    EXPECT_EQ(tagged.prefix, QStringLiteral("_de_Pr"));
    ASSERT_EQ(tagged.entries.size(), 1);
    EXPECT_EQ(tagged.entries.first().object, preis);

    // A name that the locale reads as another object is written with its locale's tag.
    VnNamedObject* english = m.Make(K::VariableKind, sub, QStringLiteral("Preis"));
    const CompletionResult both = Complete(QStringLiteral("Prei"));
    ASSERT_EQ(both.entries.size(), 2);
    for (const CompletionEntry& entry : both.entries)
        EXPECT_EQ(entry.text, entry.object == english ? QStringLiteral("Preis") : QStringLiteral("_de_Preis"));
    EXPECT_NE(both.entries.at(0).object, both.entries.at(1).object);
}

TEST_F(CompletionTest, NewNamesAreNotCompleted)
{
    // In a temporary object's text the declared name stays as typed; after "=" names complete.
    VnNamedObject* temporary = m.Make(K::TemporaryKind, sub, QString());
    EXPECT_TRUE(Complete(QStringLiteral("Pop"), temporary, true).entries.isEmpty());
    EXPECT_TRUE(Complete(QStringLiteral("My Pop"), temporary, true).entries.isEmpty());
    EXPECT_TRUE(Complete(QStringLiteral("x ="), temporary, true).entries.isEmpty());
    EXPECT_EQ(Complete(QStringLiteral("x = Pop"), temporary, true).entries.size(), 2);
    EXPECT_EQ(Complete(QStringLiteral("Pop"), temporary, false).entries.size(), 2);

    // In a type's definition the names after "[" are list elements.
    VnNamedObject* type = m.Make(K::TypeKind, sub, QStringLiteral("Colour"));
    EXPECT_EQ(Complete(QStringLiteral("Pop"), type).entries.size(), 2);
    EXPECT_TRUE(Complete(QStringLiteral("[Pop"), type).entries.isEmpty());
    EXPECT_TRUE(Complete(QStringLiteral("Pop"), type, false, true).entries.isEmpty());
    // Qualified names are no elements.
    EXPECT_EQ(Complete(QStringLiteral("[red, Sub.Pop"), type).entries.size(), 2);
    // Other owners complete after "[" too.
    EXPECT_EQ(Complete(QStringLiteral("x[Pop"), target).entries.size(), 2);
}

TEST_F(CompletionTest, DiagramsOnlyWhenAsked)
{
    m.Make(K::DiagramKind, sub, QStringLiteral("Overview"));
    EXPECT_TRUE(Complete(QStringLiteral("Overv")).entries.isEmpty());
    const CompletionResult result =
        CompletionCandidates(QStringLiteral("Overv"), target, false, false, false, false, true);
    EXPECT_EQ(Entries(result), QStringList({Entry(QStringLiteral("Overview"), C::Plain)}));
}

// The editor's entry: the line up to the cursor, with the state of the line before it.
TEST_F(CompletionTest, AtTheCursorOfAnEditedDefinition)
{
    QTextDocument document;
    VnNamedObject* temporary = m.Make(K::TemporaryKind, sub, QString());
    EditedDefinition definition(temporary);
    VnSyntaxHighlighter highlighter(&document);
    highlighter.SetTarget(&definition);
    document.setPlainText(QStringLiteral("Pop\nx = Pop + y"));
    highlighter.rehighlight();
    QTextCursor cursor(document.findBlockByNumber(0));
    cursor.movePosition(QTextCursor::EndOfBlock);
    // The first line declares the temporary object's name.
    EXPECT_TRUE(CompletionAtCursor(cursor, &definition, false).entries.isEmpty());
    // The second line follows a finished declaration; only the text before the cursor counts.
    cursor = QTextCursor(document.findBlockByNumber(1));
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 7);
    const CompletionResult result = CompletionAtCursor(cursor, &definition, false);
    EXPECT_EQ(result.prefix, QStringLiteral("Pop"));
    EXPECT_EQ(result.entries.size(), 2);

    // Nothing with a selection, outside design mode or in a script function.
    cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor);
    EXPECT_TRUE(CompletionAtCursor(cursor, &definition, false).entries.isEmpty());
    cursor.movePosition(QTextCursor::Right);
    m.model.SetUserMode(0);
    EXPECT_TRUE(CompletionAtCursor(cursor, &definition, false).entries.isEmpty());
    m.model.SetUserMode(VnNamedObject::DesignMode);
    EXPECT_EQ(CompletionAtCursor(cursor, &definition, false).entries.size(), 2);
    VnNamedObject* script = m.Make(K::FunctionKind, sub, QStringLiteral("myscript"), EditorTestModel::ScriptFunctionId);
    EditedDefinition scriptDefinition(script);
    EXPECT_TRUE(CompletionAtCursor(cursor, &scriptDefinition, false).entries.isEmpty());
}

}  // namespace completion_tests
