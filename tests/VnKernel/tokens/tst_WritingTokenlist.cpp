#include "VnTestSupport.h"

#include "VnNamedObject.h"
#include "editor/VnSyntaxFormats.h"
#include "editor/VnTokenClass.h"
#include "objects/VnNameEntry.h"
#include "tokens/VnDefinition.h"
#include "tokens/VnDefinitionWriter.h"
#include "tokens/VnToken.h"
#include "tokens/VnTokenRef.h"
#include "tokens/VnTruncateException.h"
#include "tokens/VnWritingTokenlist.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace writing_tests {

const VnLocaleInfo* English()
{
    return VnNamedObject::LocaleByName(QStringLiteral("en_GB"));
}

// An object of a kind and predefined id, named in English (singular and, when given, plural).
class Named : public VnNamedObject
{
public:
    Named(int kind, const QString& name, int32_t predefinedId = -1, const QString& plural = QString())
        : VnNamedObject(nullptr, 0, predefinedId, 0), mKind(kind)
    {
        SetName(VnNameEntry(English(), name, 0));
        if (!plural.isEmpty())
            SetName(VnNameEntry(English(), plural, 2));
    }
    int Kind() const override { return mKind; }

private:
    int mKind;
};

struct Objects
{
    Named owner{VnNamedObject::VariableKind, QStringLiteral("owner")};
    Named script{VnNamedObject::FunctionKind, QStringLiteral("Script"), -2};
    Named a{VnNamedObject::VariableKind, QStringLiteral("a")};
    Named b{VnNamedObject::VariableKind, QStringLiteral("b")};
    Named longName{VnNamedObject::VariableKind, QStringLiteral("abcdefghijklmnopqrst")};
    Named hour{VnNamedObject::UnitKind, QStringLiteral("hour"), -1, QStringLiteral("hours")};
    Named probe{VnNamedObject::ProbeKind, QStringLiteral("Probe")};
    Named grow{VnNamedObject::FunctionKind, QStringLiteral("Grow")};
    Named maximum{VnNamedObject::FunctionKind, QStringLiteral("Max"), 206};
    Named region{VnNamedObject::SubmodelKind, QStringLiteral("Region")};
    Named label{VnNamedObject::LabelKind, QStringLiteral("Note")};
};

// Writes " ..." after a truncated text and "[n]" (data) or "{n}" (elements) for array values,
// and counts its calls.
class TestWriter : public VnDefinitionWriter
{
public:
    explicit TestWriter(uint32_t maxLength, VnLogical display = VnLogical::False)
        : VnDefinitionWriter(&cursor, &formats, maxLength, display)
    {
    }
    void WriteMore() override
    {
        ++mores;
        cursor.insertText(QStringLiteral(" ..."));
    }
    void WriteElementsLink(bool isData, uint32_t count) override
    {
        ++links;
        cursor.insertText(isData ? QStringLiteral("[%1]").arg(count) : QStringLiteral("{%1}").arg(count));
    }
    QString Text() const { return document.toPlainText(); }

    VnSyntaxFormats formats;
    QTextDocument document;
    QTextCursor cursor{&document};
    int mores = 0;
    int links = 0;
};

// A definition whose tokens a function writes.
class FunctionDefinition : public VnDefinition
{
public:
    FunctionDefinition(VnNamedObject* owner, std::function<void(VnTokenlist&)> write)
        : VnDefinition(owner), mWrite(std::move(write))
    {
    }
    void WriteTokens(VnTokenlist& tokens) const override { mWrite(tokens); }
    bool HasTokens() const override { return true; }
    bool HasUnparsedText() const override { return false; }

private:
    std::function<void(VnTokenlist&)> mWrite;
};

// The character format of the fragment holding the text; fails when no fragment holds it.
QTextCharFormat FormatOf(const QTextDocument& document, const QString& text, bool* found)
{
    *found = false;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && fragment.text() == text) {
                *found = true;
                return fragment.charFormat();
            }
        }
    }
    return QTextCharFormat();
}

// Each token reaches the document in the format of its class; the spaces between in Plain.
TEST(WritingTokenlist, TokensCarryTheFormatOfTheirClass)
{
    Objects o;
    struct Case
    {
        const char* name;
        std::function<void(VnTokenlist&)> write;
        QString text;
        int tokenClass;
    };
    const std::vector<Case> cases = {
        {"an integer", [](VnTokenlist& t) { t.AppendInteger(VnTokenRef::Null, 42); }, "42", VnTokenClass::Number},
        {"a real", [](VnTokenlist& t) { t.AppendReal(VnTokenRef::Null, 2.5); }, "2.5", VnTokenClass::Number},
        {"a text literal", [](VnTokenlist& t) { t.AppendText(VnTokenRef::Null, QStringLiteral("hi")); }, "\"hi\"",
         VnTokenClass::Text},
        {"a variable", [&](VnTokenlist& t) { t.Add(VnTokenRef::Null, &o.a); }, "a", VnTokenClass::Variable},
        {"a unit", [&](VnTokenlist& t) { t.Add(VnTokenRef::Null, &o.hour); }, "hour", VnTokenClass::Unit},
        {"a probe is a variable", [&](VnTokenlist& t) { t.Add(VnTokenRef::Null, &o.probe); }, "Probe",
         VnTokenClass::Variable},
        {"a user function", [&](VnTokenlist& t) { t.Add(VnTokenRef::Null, &o.grow); }, "Grow", VnTokenClass::Function},
        {"a built-in function written as a word is not told apart",
         [&](VnTokenlist& t) { t.Add(VnTokenRef::Null, &o.maximum); }, "Max", VnTokenClass::Function},
        {"a submodel", [&](VnTokenlist& t) { t.Add(VnTokenRef::Null, &o.region); }, "Region", VnTokenClass::Submodel},
        {"a label has no class", [&](VnTokenlist& t) { t.Add(VnTokenRef::Null, &o.label); }, "Note",
         VnTokenClass::Plain},
        {"an operator", [](VnTokenlist& t) { t.AppendAddName(VnTokenRef::Null); }, "+", VnTokenClass::Operator},
        {"a keyword written as a word",
         [](VnTokenlist& t) { t.Append(t.MakeItem(VnTokenlist::ThenToken, VnTokenRef::Null)); }, "then",
         VnTokenClass::Keyword},
        {"a bracket", [](VnTokenlist& t) { t.Append(t.OpenParen(VnTokenRef::Null)); }, "(", VnTokenClass::Separator},
        {"a name that resolves to nothing",
         [](VnTokenlist& t) { t.AppendUnknownName(VnTokenRef::Null, QStringLiteral("zz")); }, "zz",
         VnTokenClass::UnknownName},
        {"the indentation", [&](VnTokenlist& t) { t.Add(VnTokenRef::Null, &o.a); t.Add(VnToken::Space * 3, &o.b); },
         "   ", VnTokenClass::Plain},
    };
    for (const Case& c : cases) {
        TestWriter writer(VnDefinitionWriter::NoLimit);
        VnWritingTokenlist list(&o.owner, English(), VnNamedObject::DefinitionNameStyle(), &writer);
        writer.cursor.beginEditBlock();
        c.write(list);
        list.Finish();
        writer.cursor.endEditBlock();
        bool found = false;
        const QTextCharFormat format = FormatOf(writer.document, c.text, &found);
        ASSERT_TRUE(found) << c.name << ": " << qPrintable(writer.Text());
        EXPECT_EQ(format, writer.formats.Format(c.tokenClass)) << c.name;
        EXPECT_EQ(list.Count(), 0) << c.name << ": no text of its own";
    }
}

TEST(WritingTokenlist, ScriptFunctionsAreWrittenPlain)
{
    Objects o;
    TestWriter writer(VnDefinitionWriter::NoLimit);
    VnWritingTokenlist list(&o.script, English(), VnNamedObject::DefinitionNameStyle(), &writer);
    list.AppendInteger(VnTokenRef::Null, 7);
    list.AppendAddName(VnTokenRef::One);
    list.Add(VnTokenRef::One, &o.grow);
    list.Finish();
    ASSERT_EQ(writer.Text(), QStringLiteral("7 + Grow"));
    int fragments = 0;
    for (auto it = writer.document.begin().begin(); !it.atEnd(); ++it, ++fragments)
        EXPECT_EQ(it.fragment().charFormat(), writer.formats.Format(VnTokenClass::Plain)) << qPrintable(it.fragment().text());
    EXPECT_GT(fragments, 0);
}

TEST(WritingTokenlist, LinesBecomeParagraphsInTheBlockFormat)
{
    Objects o;
    TestWriter writer(VnDefinitionWriter::NoLimit);
    VnWritingTokenlist list(&o.owner, English(), VnNamedObject::DefinitionNameStyle(), &writer);
    list.Append(list.MakeItem(VnTokenlist::IfName, VnTokenRef::Null));
    list.Add(VnTokenRef::One, &o.a);
    list.Append(list.MakeItem(VnTokenlist::ThenToken, VnTokenRef::One));
    list.AppendInteger(VnToken::LineFeed, 1);
    list.Append(list.MakeItem(VnTokenlist::ElseToken, VnToken::LineFeed));
    list.AppendInteger(VnToken::LineFeed, 2);
    list.Append(list.MakeItem(VnTokenlist::EndifToken, VnToken::LineFeed));
    list.Finish();
    EXPECT_EQ(writer.Text(), QStringLiteral("if a then\n\t1\nelse\n\t2\nendif"));
    EXPECT_EQ(writer.document.blockCount(), 5);
    EXPECT_EQ(writer.document.lastBlock().blockFormat(), writer.formats.BlockFormat());
    // Paragraph breaks are no characters.
    EXPECT_EQ(writer.Written(), uint32_t(QStringLiteral("if a then\t1else\t2endif").size()));
}

// A number reaches the document with its unit once the unit's plural is settled.
TEST(WritingTokenlist, NumberAndUnitWaitForTheGroupToClose)
{
    Objects o;
    TestWriter writer(VnDefinitionWriter::NoLimit);
    VnWritingTokenlist list(&o.owner, English(), VnNamedObject::DefinitionNameStyle(), &writer);
    list.Add(VnTokenRef::Null, &o.a);
    list.AppendAddName(VnTokenRef::One);
    EXPECT_EQ(writer.Text(), QStringLiteral("a +"));
    list.AppendInteger(VnTokenRef::One, 2);
    list.Add(VnTokenRef::One, &o.hour);
    EXPECT_EQ(writer.Text(), QStringLiteral("a +"));
    EXPECT_EQ(list.Count(), 2);
    list.AppendAddName(VnTokenRef::One);
    EXPECT_EQ(writer.Text(), QStringLiteral("a + 2 hours +"));
    list.AppendReal(VnTokenRef::One, 2.5);
    list.Add(VnTokenRef::One, &o.hour);
    list.Finish();
    EXPECT_EQ(writer.Text(), QStringLiteral("a + 2 hours + 2.5 hours"));
    EXPECT_EQ(list.Count(), 0);
    // A number that asks for no plural waits for nothing.
    TestWriter one(VnDefinitionWriter::NoLimit);
    VnWritingTokenlist single(&o.owner, English(), VnNamedObject::DefinitionNameStyle(), &one);
    single.AppendInteger(VnTokenRef::Null, 1);
    EXPECT_EQ(one.Text(), QStringLiteral("1"));
}

// Definitions written through WriteTo with a limit: where they stop and what follows.
TEST(WritingTokenlist, TruncationStopsCleanlyAtTheLimit)
{
    Objects o;
    auto sum = [&](VnTokenlist& t) {
        t.Add(VnTokenRef::Null, &o.a);
        t.AppendAddName(VnTokenRef::One);
        t.Add(VnTokenRef::One, &o.b);
    };
    auto twoLines = [&](VnTokenlist& t) {
        t.Add(VnTokenRef::Null, &o.a);
        t.AppendAddName(VnTokenRef::One);
        t.Add(VnToken::LineFeed, &o.b);
    };
    auto longFirst = [&](VnTokenlist& t) {
        t.Add(VnTokenRef::Null, &o.longName);
        t.AppendAddName(VnTokenRef::One);
        t.Add(VnTokenRef::One, &o.b);
    };
    auto placeholder = [&](VnTokenlist& t) {
        t.Add(VnTokenRef::Null, &o.a);
        t.AppendElementsPlaceholder(true, 12);
        t.AppendAddName(VnTokenRef::One);
        t.Add(VnToken::LineFeed, &o.longName);
    };
    auto indentedFirst = [&](VnTokenlist& t) {
        t.Add(VnToken::Space * 2, &o.a);
        t.AppendAddName(VnTokenRef::One);
    };
    struct Case
    {
        const char* name;
        uint32_t maxLength;
        std::function<void(VnTokenlist&)> write;
        QString text;
        bool truncated;
        int links;
    };
    const std::vector<Case> cases = {
        {"no limit", VnDefinitionWriter::NoLimit, twoLines, "a +\nb", false, 0},
        {"no limit and no line break", 75, sum, "a + b", false, 0},
        {"the first line break cuts", 75, twoLines, "a + ...", true, 0},
        {"a long first token is written whole", 10, longFirst, "abcdefghijklmnopqrst ...", true, 0},
        {"limit 0 writes one token", 0, sum, "a ...", true, 0},
        {"limit 0 writes one indentation", 0, indentedFirst, "   ...", true, 0},
        {"nothing is cut after the placeholder", 1, placeholder, "a[12] +\nabcdefghijklmnopqrst", false, 1},
        {"an empty definition", 0, [](VnTokenlist&) {}, "", false, 0},
    };
    for (const Case& c : cases) {
        TestWriter writer(c.maxLength);
        writer.SetTruncated(!c.truncated);
        FunctionDefinition definition(&o.owner, c.write);
        definition.WriteTo(writer, VnNamedObject::DefinitionNameStyle());
        EXPECT_EQ(writer.Text(), c.text) << c.name;
        EXPECT_EQ(writer.Truncated(), c.truncated) << c.name;
        EXPECT_EQ(writer.mores, c.truncated ? 1 : 0) << c.name;
        EXPECT_EQ(writer.links, c.links) << c.name;
    }
}

// The worst case: a very long definition stops within one token of the limit.
TEST(WritingTokenlist, LongDefinitionStopsWithinOneTokenOfTheLimit)
{
    Objects o;
    TestWriter writer(75);
    FunctionDefinition definition(&o.owner, [&](VnTokenlist& t) {
        t.Add(VnTokenRef::Null, &o.a);
        for (int i = 0; i < 20000; ++i) {
            t.AppendAddName(VnTokenRef::One);
            t.Add(VnTokenRef::One, i % 2 ? &o.b : &o.longName);
        }
    });
    definition.WriteTo(writer, VnNamedObject::DefinitionNameStyle());
    EXPECT_TRUE(writer.Truncated());
    EXPECT_GT(writer.Written(), 75u);
    EXPECT_LE(writer.Written(), 75u + 1u + 20u);
    EXPECT_EQ(uint32_t(writer.Text().size()), writer.Written() + 4);
    EXPECT_TRUE(writer.Text().endsWith(QStringLiteral(" ...")));
}

TEST(WritingTokenlist, ElementDisplayIsTheWriters)
{
    Objects o;
    TestWriter writer(VnDefinitionWriter::NoLimit, VnLogical::Empty);
    VnWritingTokenlist list(&o.owner, English(), VnNamedObject::DefinitionNameStyle(), &writer);
    EXPECT_EQ(list.ElementDisplay(), VnLogical::Empty);
    EXPECT_EQ(list.VnTokenlist::ElementDisplay(), VnLogical::Empty);
    list.SetElementDisplay(VnLogical::True);
    EXPECT_EQ(writer.ElementDisplay(), VnLogical::True);
    EXPECT_EQ(list.VnTokenlist::ElementDisplay(), VnLogical::True);
}

TEST(WritingTokenlist, TruncateExceptionTexts)
{
    const VnTruncateException e;
    EXPECT_TRUE(e.Source().isEmpty());
    EXPECT_EQ(e.Message(), QStringLiteral("truncated"));
}

}  // namespace writing_tests
