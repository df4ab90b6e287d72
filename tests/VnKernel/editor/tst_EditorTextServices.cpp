#include "VnEditorTestModel.h"
#include "VnHighlighterTestSupport.h"
#include "VnTestSupport.h"

#include "editor/VnEditorTextServices.h"
#include "editor/VnSyntaxFormats.h"
#include "editor/VnSyntaxHighlighter.h"
#include "formats/VnLocaleInfo.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

using K = VnNamedObject;

class TextServicesTest : public ::testing::Test
{
protected:
    TextServicesTest()
    {
        sub = m.Make(K::SubmodelKind, m.root, QStringLiteral("Sub"));
        owner = m.Make(K::VariableKind, sub, QStringLiteral("Target"));
        definition = std::make_unique<EditedDefinition>(owner);
    }

    void Open(const QString& text)
    {
        highlighter.reset();  // a child of the document it colours
        document = std::make_unique<QTextDocument>();
        document->documentLayout();  // as in an editor: only a laid-out document reports edits
        document->setPlainText(text);
        highlighter = std::make_unique<VnSyntaxHighlighter>(document.get(), &formats);
        highlighter->SetTarget(definition.get());
        // The highlighter follows edits once its first (posted) full pass has run.
        QCoreApplication::processEvents();
    }

    QTextCursor At(int position) const
    {
        QTextCursor cursor(document.get());
        cursor.setPosition(position);
        return cursor;
    }

    // "position:kind" of each mark.
    QString Marks(const QTextCursor& cursor) const
    {
        QStringList parts;
        for (const BracketMark& mark : BracketMarks(cursor)) {
            EXPECT_EQ(mark.length, 1);
            EXPECT_NE(mark.keyword, nullptr);
            parts << QStringLiteral("%1:%2").arg(mark.position).arg(mark.kind);
        }
        return parts.join(QLatin1Char(' '));
    }

    EditorTestModel m;
    VnSyntaxFormats formats;
    VnNamedObject* sub;
    VnNamedObject* owner;
    std::unique_ptr<EditedDefinition> definition;
    std::unique_ptr<QTextDocument> document;
    std::unique_ptr<VnSyntaxHighlighter> highlighter;
};

TEST_F(TextServicesTest, BracketMarks)
{
    Open(QStringLiteral("f(a, [b)"));
    EXPECT_EQ(Marks(At(0)), QStringLiteral("7:2 5:2 1:2"));

    Open(QStringLiteral("(a (b) c)"));
    EXPECT_EQ(Marks(At(5)), QStringLiteral("3:3 5:3"));  // right after b
    EXPECT_EQ(Marks(At(8)), QStringLiteral("0:3 8:3"));  // right after c
    EXPECT_EQ(Marks(At(0)), QString());                  // before every pair
    EXPECT_EQ(Marks(At(9)), QString());                  // after every pair
    QTextCursor selection = At(4);
    selection.setPosition(5, QTextCursor::KeepAnchor);
    EXPECT_EQ(Marks(selection), QString());

    // Pairs across lines, an unmatched closing bracket and one left open; with a selection
    // only the unmatched ones.
    Open(QStringLiteral("{x\n]\n(y)\n}"));
    EXPECT_EQ(Marks(At(1)), QStringLiteral("3:2 0:3 9:3"));
    selection = At(1);
    selection.setPosition(2, QTextCursor::KeepAnchor);
    EXPECT_EQ(Marks(selection), QStringLiteral("3:2"));
    Open(QStringLiteral("{x\n]\n(y}"));
    EXPECT_EQ(Marks(At(1)), QStringLiteral("3:2 7:2 5:2 0:2"));
}

TEST(QuotedRange, RunsAroundThePosition)
{
    const struct {
        const char* line;
        int position;
        int start;
        int end;
    } cases[] = {
        {"x 'It''s' y", 2, 2, 9},         // on the opening mark
        {"x 'It''s' y", 8, 2, 9},         // on the closing mark
        {"x 'It''s' y", 9, 2, 9},         // one past it
        {"x 'It''s' y", 10, -1, -1},
        {"x 'It''s' y", 1, -1, -1},
        {"\"a\" \"b\"", 5, 4, 7},
        {"\"a\"\"b\"", 3, 0, 6},           // doubled mark inside: one run
        {"\xE2\x80\x9C" "a\xE2\x80\x9D", 1, 0, 3},
        {"\xE2\x80\x9E" "a\xE2\x80\x9D", 1, 0, 3},
        {"\xE2\x80\x98" "a\xE2\x80\x99", 1, 0, 3},
        {"\xE2\x80\x9A" "a\xE2\x80\x99", 1, 0, 3},
        {"\xC2\xAB" "a\xC2\xBB", 2, 0, 3},
        {"'a\nb' 'c'", 1, -1, -1},         // a line feed ends a quoted name
        {"'a\nb' 'c'", 5, 4, 7},
        {"\xC2\xA7" "a\nb\xC2\xA7", 3, 0, 5},  // but not a multi-line text
        {"'open", 2, -1, -1},
        {"", 0, -1, -1},
    };
    for (const auto& c : cases) {
        int start = 0;
        int end = 0;
        EXPECT_EQ(QuotedRangeInLine(QString::fromUtf8(c.line), c.position, &start, &end), c.start >= 0) << c.line;
        EXPECT_EQ(start, c.start) << c.line << " @" << c.position;
        EXPECT_EQ(end, c.end) << c.line << " @" << c.position;
    }
}

TEST_F(TextServicesTest, QuotedRangeAtTheCursor)
{
    Open(QStringLiteral("y\nx + \"abc\""));
    int start = 0;
    int end = 0;
    EXPECT_TRUE(QuotedRangeAtCursor(At(8), &start, &end));
    EXPECT_EQ(start, 6);
    EXPECT_EQ(end, 11);
    EXPECT_FALSE(QuotedRangeAtCursor(At(3), &start, &end));
    QTextCursor selection = At(8);
    selection.setPosition(9, QTextCursor::KeepAnchor);
    EXPECT_FALSE(QuotedRangeAtCursor(selection, &start, &end));
}

TEST_F(TextServicesTest, ReindentFollowsTheDepthAndStopsAtTheFirstRightLine)
{
    // The user has just typed the closing brace on a line of its own (line 2).
    Open(QStringLiteral("{\n\ta\n\t}\n\t\tc\nd\n\t\te"));
    highlighter->Reindent(At(document->findBlockByNumber(2).position()));
    EXPECT_EQ(document->toPlainText(), QStringLiteral("{\n\ta\n}\nc\nd\n\t\te"));

    // A right cursor line does not stop the walk; spaces count as wrong.
    Open(QStringLiteral("{\n\ta\n  b\n\tc\n}"));
    highlighter->Reindent(At(document->findBlockByNumber(1).position()));
    EXPECT_EQ(document->toPlainText(), QStringLiteral("{\n\ta\n\tb\n\tc\n}"));

    // The re-indented text is plain.
    QTextCursor tab = At(document->findBlockByNumber(2).position());
    tab.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    EXPECT_EQ(tab.charFormat().foreground().color(), QColor(0, 0, 0));

    // Nothing for a script function's definition, nor without a target.
    VnNamedObject* script = m.Make(K::FunctionKind, sub, QStringLiteral("s"), EditorTestModel::ScriptFunctionId);
    definition = std::make_unique<EditedDefinition>(script);
    Open(QStringLiteral("{\na"));
    highlighter->Reindent(At(2));
    EXPECT_EQ(document->toPlainText(), QStringLiteral("{\na"));
    definition = std::make_unique<EditedDefinition>(owner);
    Open(QStringLiteral("{\na"));
    highlighter->ClearTarget();
    highlighter->Reindent(At(2));
    EXPECT_EQ(document->toPlainText(), QStringLiteral("{\na"));
}

TEST_F(TextServicesTest, SelectTokenAtCursor)
{
    Open(QStringLiteral("y\nabc + 12.5e-3 * 'x y' -"));
    const VnLocaleInfo english(QLocale(QLocale::English, QLocale::UnitedKingdom));
    const struct {
        int position;  // in the second line
        const char* selected;
    } cases[] = {
        {1, "abc"}, {3, "abc"}, {0, "abc"}, {8, "12.5e-3"}, {13, "12.5e-3"}, {19, "'x y'"}, {4, ""}, {23, ""},
    };
    for (const auto& c : cases) {
        QTextCursor cursor = At(2 + c.position);
        SelectTokenAtCursor(cursor, &english);
        EXPECT_EQ(cursor.selectedText(), QString::fromUtf8(c.selected)) << c.position;
    }
    // A selection is left alone.
    QTextCursor selection = At(2);
    selection.setPosition(4, QTextCursor::KeepAnchor);
    SelectTokenAtCursor(selection, &english);
    EXPECT_EQ(selection.selectedText(), QStringLiteral("ab"));
    // A decimal comma belongs to a number only where it is the locale's separator.
    Open(QStringLiteral("1,5"));
    const VnLocaleInfo germanInfo(QLocale(QLocale::German, QLocale::Germany));
    QTextCursor cursor = At(0);
    SelectTokenAtCursor(cursor, &germanInfo);
    EXPECT_EQ(cursor.selectedText(), QStringLiteral("1,5"));
    cursor = At(0);
    SelectTokenAtCursor(cursor, &english);
    EXPECT_EQ(cursor.selectedText(), QStringLiteral("1"));
}

}  // namespace
