#include "VnEditorTestModel.h"
#include "VnHighlighterTestSupport.h"
#include "VnTestSupport.h"

#include "editor/VnSyntaxFormats.h"
#include "editor/VnSyntaxHighlighter.h"
#include "types/VnRealType.h"
#include "types/VnStringType.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

using C = VnTokenClass;
using H = VnSyntaxHighlighter;
using K = VnNamedObject;

// A document with a highlighter on the definition of an owner in a small model.
class HighlighterTest : public ::testing::Test
{
protected:
    HighlighterTest()
    {
        sub = m.Make(K::SubmodelKind, m.root, QStringLiteral("Sub"));
        owner = m.Make(K::VariableKind, sub, QStringLiteral("Target"));
        y = m.Make(K::VariableKind, sub, QStringLiteral("y"));
        m.Make(K::TypeKind, m.builtIns, QStringLiteral("real"), 3);
        m.Make(K::LabelKind, sub, QStringLiteral("note"));
    }

    // Puts a highlighter with a target owned by the object on a document of the text.
    void Edit(VnNamedObject* definitionOwner, const QString& text, const VnType* elementType = nullptr)
    {
        definition = std::make_unique<EditedDefinition>(definitionOwner, elementType);
        highlighter.reset();  // a child of the document it colours
        document = std::make_unique<QTextDocument>();
        document->documentLayout();  // as in an editor: only a laid-out document reports edits
        document->setPlainText(text);
        highlighter = std::make_unique<H>(document.get(), &formats);
        highlighter->SetTarget(definition.get());
        // The highlighter follows edits once its first (posted) full pass has run.
        QCoreApplication::processEvents();
    }

    QTextBlock Line(int number) const { return document->findBlockByNumber(number); }
    int State(int number) const { return Line(number).userState(); }

    // The format the highlighter gave the character at the position of the line; an empty
    // format where it gave none.
    QTextCharFormat FormatAt(int line, int position) const
    {
        const QTextBlock block = Line(line);
        for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
            if (position >= range.start && position < range.start + range.length)
                return range.format;
        }
        return QTextCharFormat();
    }

    // Whether the character shows in the format of the class (several classes share a
    // format); -1: the highlighter gave it none.
    ::testing::AssertionResult Shows(int line, int position, int tokenClass) const
    {
        const QTextCharFormat format = FormatAt(line, position);
        const bool none = !format.isValid() || format.properties().isEmpty();
        if (tokenClass == -1 ? none : format == formats.Format(tokenClass))
            return ::testing::AssertionSuccess();
        int shown = none ? -1 : -2;
        for (int c = 0; c < C::Count && !none && shown == -2; ++c) {
            if (formats.Format(c) == format)
                shown = c;
        }
        return ::testing::AssertionFailure() << "line " << line << " @" << position << " shows class " << shown;
    }

    void Replace(int line, const QString& text)
    {
        QTextCursor cursor(Line(line));
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.insertText(text);
    }

    EditorTestModel m;
    VnSyntaxFormats formats;
    VnNamedObject* sub;
    VnNamedObject* owner;
    VnNamedObject* y;
    std::unique_ptr<EditedDefinition> definition;
    std::unique_ptr<QTextDocument> document;
    std::unique_ptr<H> highlighter;
};

TEST_F(HighlighterTest, ColoursEachTokenByItsClass)
{
    const QString line = QString::fromUtf8("y + max(3, \"t\") * nope + Sub + real \xE2\x80\xA6 note then 'x ");
    Edit(owner, line);
    const struct {
        const char* token;
        int tokenClass;
    } cases[] = {
        {"y", C::Variable},     {"+", C::Operator},   {"max", C::BuiltInFunction}, {"(", C::Separator},
        {"3", C::Number},       {",", C::Separator},  {"\"t\"", C::Text},          {"nope", C::UnknownName},
        {"Sub", C::Submodel},   {"real", C::BuiltInType}, {"\xE2\x80\xA6", -1},    {"note", -1},
        {"then", C::Keyword},   {"'x", C::UnknownName},
    };
    for (const auto& c : cases) {
        const int at = line.indexOf(QString::fromUtf8(c.token));
        ASSERT_GE(at, 0) << c.token;
        EXPECT_TRUE(Shows(0, at, c.tokenClass)) << c.token;
    }
    // White space before a coloured token and at the end of the line is plain.
    EXPECT_TRUE(Shows(0, 1, C::Plain));
    EXPECT_TRUE(Shows(0, line.size() - 1, C::UnknownName));
    Edit(owner, QStringLiteral("y  "));
    EXPECT_TRUE(Shows(0, 2, C::Plain));
}

TEST_F(HighlighterTest, ScriptFunctionsAndTextValuedDefinitionsAreLeftAlone)
{
    VnNamedObject* script = m.Make(K::FunctionKind, sub, QStringLiteral("myscript"), EditorTestModel::ScriptFunctionId);
    Edit(script, QStringLiteral("y + [1]\nz"));
    EXPECT_EQ(State(0), -1);
    EXPECT_EQ(State(1), -1);
    EXPECT_EQ(H::InfoOf(Line(0)), nullptr);
    EXPECT_TRUE(Shows(0, 0, -1));

    // Outside design mode a text-valued element definition is text, whatever it holds.
    m.model.SetUserMode(0);
    Edit(owner, QStringLiteral("y + (1)"), VnStringType::Instance());
    EXPECT_TRUE(highlighter->IsTextValued());
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(Shows(0, i, C::Text)) << i;
    EXPECT_EQ(State(0), -1);
    EXPECT_EQ(H::InfoOf(Line(0)), nullptr);
    // Not so for values of other types, nor in design mode.
    Edit(owner, QStringLiteral("y + (1)"), VnRealType::Instance());
    EXPECT_FALSE(highlighter->IsTextValued());
    m.model.SetUserMode(1);
    Edit(owner, QStringLiteral("y + (1)"), VnStringType::Instance());
    EXPECT_FALSE(highlighter->IsTextValued());
    EXPECT_TRUE(Shows(0, 0, C::Variable));
    // Without a target nothing is coloured.
    highlighter->ClearTarget();
    highlighter->rehighlight();
    EXPECT_TRUE(Shows(0, 0, -1));
    EXPECT_EQ(State(0), -1);
}

TEST_F(HighlighterTest, LineStatesCarryDepthAndClosingTokens)
{
    Edit(owner, QStringLiteral("if y then\n\t1\nelse\n\tif(y) endif\nendif\n{[\n]\n} if"));
    const struct {
        int line;
        int depth;
        bool closing;
    } cases[] = {
        {0, 1, false}, {1, 1, false}, {2, 1, true}, {3, 0, false}, {4, 0, true}, {5, 2, false}, {6, 1, true},
        {7, 1, true},
    };
    for (const auto& c : cases) {
        const int state = State(c.line);
        ASSERT_NE(state, -1) << c.line;
        EXPECT_EQ(state & H::DepthMask, c.depth) << c.line;
        EXPECT_EQ((state & H::BeginsWithClosing) != 0, c.closing) << c.line;
    }
    EXPECT_TRUE(State(5) & H::AfterBracket);
    EXPECT_FALSE(State(4) & H::AfterBracket);
}

TEST_F(HighlighterTest, DepthNeverSpillsIntoTheFlagBits)
{
    Edit(owner, QString(70000, QLatin1Char('[')) + QStringLiteral("\n]"));
    EXPECT_EQ(State(0) & H::DepthMask, 0xFFFF);
    EXPECT_EQ(State(0) & ~H::DepthMask, int(H::AfterBracket));
    EXPECT_EQ(State(1) & H::DepthMask, 0xFFFE);
}

TEST_F(HighlighterTest, MultiLineTextsFollowEditsAcrossLines)
{
    Edit(owner, QString::fromUtf8("y = \xC2\xA7" "abc\nnope \xC2\xA7 + y\ny"));
    EXPECT_TRUE(State(0) & H::InsideMultiLineText);
    EXPECT_FALSE(State(1) & H::InsideMultiLineText);
    EXPECT_TRUE(Shows(1, 0, C::Text));  // the continued text
    EXPECT_TRUE(Shows(1, 9, C::Variable));

    // Closing the text on the first line makes the second line equation text again.
    Replace(0, QString::fromUtf8("y = \xC2\xA7" "abc\xC2\xA7"));
    EXPECT_FALSE(State(0) & H::InsideMultiLineText);
    EXPECT_TRUE(Shows(1, 0, C::UnknownName));
    EXPECT_TRUE(State(1) & H::InsideMultiLineText);  // its own "§" now opens a text
    EXPECT_TRUE(Shows(2, 0, C::Text));

    // And opening it again restores the first reading, down to the last line.
    Replace(0, QString::fromUtf8("y = \xC2\xA7"));
    EXPECT_TRUE(State(0) & H::InsideMultiLineText);
    EXPECT_TRUE(Shows(1, 0, C::Text));
    EXPECT_FALSE(State(1) & H::InsideMultiLineText);
    EXPECT_TRUE(Shows(2, 0, C::Variable));
}

TEST_F(HighlighterTest, BracketRecordsFollowEdits)
{
    Edit(owner, QStringLiteral("max(y, [y)\ny + 1"));
    const H::BlockInfo* info = H::InfoOf(Line(0));
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->brackets.size(), 3);
    const struct {
        int position;
        int code;
    } expected[] = {{3, 0}, {7, 4}, {9, 1}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(info->brackets[i].position, expected[i].position) << i;
        EXPECT_EQ(info->brackets[i].length, 1) << i;
        EXPECT_EQ(info->brackets[i].code, expected[i].code) << i;
        EXPECT_EQ(info->brackets[i].keyword, m.Keyword(expected[i].code)) << i;
    }
    EXPECT_EQ(H::InfoOf(Line(1)), nullptr);

    Replace(1, QStringLiteral("{y}"));
    ASSERT_NE(H::InfoOf(Line(1)), nullptr);
    EXPECT_EQ(H::InfoOf(Line(1))->brackets.size(), 2);
    Replace(0, QStringLiteral("y"));
    EXPECT_EQ(H::InfoOf(Line(0)), nullptr);
    // Brackets inside texts and names are no brackets.
    Replace(0, QStringLiteral("\"(\" + '[x]'"));
    EXPECT_EQ(H::InfoOf(Line(0)), nullptr);
}

TEST_F(HighlighterTest, ListedNamesOfTypesShowAsElements)
{
    VnNamedObject* userType = m.Make(K::TypeKind, sub, QStringLiteral("colour"));
    Edit(userType, QStringLiteral("[red, green,\nblue, y, Sub.y]"));
    EXPECT_TRUE(Shows(0, 1, C::Element));  // not an object yet
    EXPECT_TRUE(Shows(0, 6, C::Element));
    EXPECT_TRUE(Shows(1, 0, C::Element));  // the bracket was seen on an earlier line
    EXPECT_TRUE(Shows(1, 6, C::Element));  // a variable's name, listed
    EXPECT_TRUE(Shows(1, 12, C::Variable));  // qualified names keep their class
    EXPECT_TRUE(Shows(0, 0, C::Separator));

    VnNamedObject* builtInType = m.Make(K::TypeKind, m.builtIns, QStringLiteral("month list"), 7);
    Edit(builtInType, QStringLiteral("[jan]"));
    EXPECT_TRUE(Shows(0, 1, C::BuiltInElement));

    // Before the bracket the names keep their classes.
    Edit(userType, QStringLiteral("y [red]"));
    EXPECT_TRUE(Shows(0, 0, C::Variable));
    EXPECT_TRUE(Shows(0, 3, C::Element));
}

TEST_F(HighlighterTest, DeclarationsOfTemporaryObjects)
{
    VnNamedObject* temporary = m.Make(K::TemporaryKind, sub, QString());
    Edit(temporary, QStringLiteral("My rate nope = 5\nnext"));
    EXPECT_TRUE(Shows(0, 0, C::Variable));
    EXPECT_TRUE(Shows(0, 3, C::Variable));  // spaces in the first name
    EXPECT_TRUE(Shows(0, 8, C::Variable));
    EXPECT_TRUE(Shows(0, 13, C::Operator));
    EXPECT_FALSE(State(0) & H::InDeclaration);
    EXPECT_TRUE(Shows(1, 0, C::UnknownName));

    Edit(temporary, QStringLiteral("a b\nc"));
    EXPECT_TRUE(State(0) & H::InDeclaration);
    EXPECT_TRUE(Shows(1, 0, C::Variable));
    // Other owners declare nothing.
    Edit(owner, QStringLiteral("a b"));
    EXPECT_TRUE(Shows(0, 0, C::UnknownName));
    EXPECT_FALSE(State(0) & H::InDeclaration);
}

TEST_F(HighlighterTest, CellReferencesAfterGridCarryOver)
{
    Edit(owner, QStringLiteral("grid\nA1 + R1C1\ny"));
    EXPECT_TRUE(State(0) & H::CellReferencesAllowed);
    EXPECT_TRUE(Shows(1, 0, C::CellReference));
    EXPECT_TRUE(Shows(1, 5, C::CellReference));
    Replace(0, QStringLiteral("x"));
    EXPECT_FALSE(State(0) & H::CellReferencesAllowed);
    EXPECT_TRUE(Shows(1, 0, C::UnknownName));
}

TEST_F(HighlighterTest, SuppressedColouringStillRecordsStatesAndBrackets)
{
    definition = std::make_unique<EditedDefinition>(owner);
    highlighter.reset();
    document = std::make_unique<QTextDocument>();
    document->documentLayout();
    document->setPlainText(QStringLiteral("{(y)"));
    highlighter = std::make_unique<H>(document.get(), &formats);
    highlighter->SetColouringSuppressed(true);
    highlighter->SetTarget(definition.get());
    highlighter->ResetTicks();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Shows(0, 2, -1));
    EXPECT_EQ(State(0) & H::DepthMask, 1);
    ASSERT_NE(H::InfoOf(Line(0)), nullptr);
    EXPECT_EQ(H::InfoOf(Line(0))->brackets.size(), 3);
    EXPECT_GE(highlighter->Ticks(), 0);
}

}  // namespace

namespace {

TEST_F(HighlighterTest, MalformedLinesAndEditsKeepEveryLineScanned)
{
    const char* const lines[] = {
        "\"open", "'open", "\xC2\xA7open", ")))(((", "]}[{", "_", "_x", "#", "..", "a&b&c&d&e&f", "1e+", "$$",
        "grid R[-1]C", "\x01\x02", "\xF0\x9F\x98\x80 if", "endif endif endif", "if", "\xC2\xAB" "x",
    };
    QStringList all;
    for (const char* line : lines)
        all << QString::fromUtf8(line);
    Edit(owner, all.join(QLatin1Char('\n')));
    for (int i = 0; i < document->blockCount(); ++i)
        EXPECT_NE(State(i), -1) << i;
    // Typing characters one by one at the start, in the middle and at the end of the document.
    const QString typed = QString::fromUtf8("\xC2\xA7[(\"'_#&\xC2\xAB");
    for (int position : {0, document->characterCount() / 2, document->characterCount() - 1}) {
        QTextCursor cursor(document.get());
        cursor.setPosition(position);
        for (QChar c : typed)
            cursor.insertText(QString(c));
    }
    for (int i = 0; i < document->blockCount(); ++i)
        EXPECT_NE(State(i), -1) << i;
}

}  // namespace
