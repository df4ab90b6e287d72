#include "VnEditorTestModel.h"
#include "VnTestSupport.h"

#include "editor/VnEditorScanner.h"
#include "formats/VnLocaleInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using K = VnNamedObject;
using S = VnEditorScanner;

struct Scanned {
    int kind;
    QString text;
    VnNamedObject* object;
};

// The model of the scanner tests: a context variable "Target" in submodel "Sub" below the
// model root, with neighbours to resolve.
class EditorScannerTest : public ::testing::Test
{
protected:
    EditorScannerTest()
    {
        sub = m.Make(K::SubmodelKind, m.root, QStringLiteral("Sub"));
        target = m.Make(K::VariableKind, sub, QStringLiteral("Target"));
        x = m.Make(K::VariableKind, target, QStringLiteral("x"));
        y = m.Make(K::VariableKind, sub, QStringLiteral("y"));
        myRate = m.Make(K::VariableKind, sub, QStringLiteral("My rate"));
        quoted = m.Make(K::VariableKind, sub, QStringLiteral("It's"));
        a = m.Make(K::SubmodelKind, m.root, QStringLiteral("a"));
        b = m.Make(K::VariableKind, a, QStringLiteral("b"));
        german = m.locales.InsertLocale(VnNamedObject::LocaleByName(QStringLiteral("de_DE")), true);
        preis = m.MakeNamed(K::VariableKind, sub, german, QStringLiteral("Preis"));
    }

    std::vector<Scanned> Scan(const QString& line, bool spacesFirst = false, bool lenient = false,
                              bool cells = false, bool inside = false, const VnLocaleInfo* locale = nullptr)
    {
        S scanner(locale ? locale : m.English(), target, line, cells, inside, lenient);
        std::vector<Scanned> tokens;
        for (bool first = true;; first = false) {
            const S::Token token = scanner.NextToken(first && spacesFirst);
            if (token.kind == S::EndKind)
                break;
            tokens.push_back({token.kind, scanner.TokenText(token), token.object});
        }
        lastInside = scanner.InsideMultiLineText();
        lastCells = scanner.CellReferencesAllowed();
        return tokens;
    }

    // "kind:text" of each token, joined by blanks.
    QString Kinds(const QString& line, bool lenient = false, bool cells = false, bool inside = false,
                  const VnLocaleInfo* locale = nullptr)
    {
        QStringList parts;
        for (const Scanned& token : Scan(line, false, lenient, cells, inside, locale))
            parts << QString::number(token.kind) + QLatin1Char(':') + token.text;
        return parts.join(QLatin1Char(' '));
    }

    EditorTestModel m;
    VnNamedObject* sub;
    VnNamedObject* target;
    VnNamedObject* x;
    VnNamedObject* y;
    VnNamedObject* myRate;
    VnNamedObject* quoted;
    VnNamedObject* a;
    VnNamedObject* b;
    VnNamedObject* preis;
    const VnLocaleInfo* german;
    bool lastInside = false;
    bool lastCells = false;
};

TEST_F(EditorScannerTest, Numbers)
{
    const struct {
        const char* line;
        const char* kinds;
    } cases[] = {
        {"12", "1:12"},
        {"1.5", "2:1.5"},
        {"1e3", "2:1e3"},
        {"1E-3", "2:1E-3"},
        {".5", "2:.5"},
        {"2147483645", "1:2147483645"},
        {"2147483646", "2:2147483646"},
        {"3000000000", "2:3000000000"},
        {"99999999999999999999999999", "2:99999999999999999999999999"},
        {"1.x", "1:1 4:.x"},
        {"1e", "1:1 6:e"},
        {"1e+", "1:1 6:e 4:+"},
        {"1. ", "1:1 7:."},
        {"\xD9\xA3\xD9\xA4", "1:\xD9\xA3\xD9\xA4"},  // Arabic-Indic digits
    };
    for (const auto& c : cases)
        EXPECT_EQ(Kinds(QString::fromUtf8(c.line)), QString::fromUtf8(c.kinds)) << c.line;
    EXPECT_EQ(Kinds(QStringLiteral("1,5"), false, false, false, german), QStringLiteral("2:1,5"));
    EXPECT_EQ(Kinds(QStringLiteral("1,5")), QStringLiteral("1:1 4:, 1:5"));
}

TEST_F(EditorScannerTest, TextsAndMultiLineTexts)
{
    const struct {
        const char* line;
        bool inside;
        const char* kinds;
        bool insideAfter;
    } cases[] = {
        {"\"a\"\"b\" 1", false, "3:\"a\"\"b\" 1:1", false},
        {"\xE2\x80\x9Cx\xE2\x80\x9D", false, "3:\xE2\x80\x9Cx\xE2\x80\x9D", false},
        {"\xE2\x80\x9Ex\xE2\x80\x9D", false, "3:\xE2\x80\x9Ex\xE2\x80\x9D", false},
        {"\"open", false, "3:\"open", false},
        {"\"a\x01" "b\"", false, "3:\"a 7:\x01 4:b 3:\"", false},
        {"y = \xC2\xA7" "abc", false, "4:y 4:= 3:\xC2\xA7" "abc", true},
        {"de\xC2\xA7 + 1", true, "3:de\xC2\xA7 4:+ 1:1", false},
        {"\xC2\xA7y", true, "3:\xC2\xA7 4:y", false},
        {"a\xC2\xA7\xC2\xA7" "b", true, "3:a\xC2\xA7\xC2\xA7" "b", true},
        {"", true, "", true},
        {"\x01x", true, "3:\x01x", true},
        {"\xC2\xAB" "a\xC2\xBB\xC2\xBB\xC2\xBB y", false, "9:\xC2\xAB" "a\xC2\xBB\xC2\xBB\xC2\xBB 4:y", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Kinds(QString::fromUtf8(c.line), false, false, c.inside), QString::fromUtf8(c.kinds)) << c.line;
        EXPECT_EQ(lastInside, c.insideAfter) << c.line;
    }
}

TEST_F(EditorScannerTest, NamesResolveInTheContextsScope)
{
    const std::vector<Scanned> tokens = Scan(QString::fromUtf8("y + 'It''s' * \xE2\x80\x98" "a\xE2\x80\x99 - max(z)"));
    const struct {
        int kind;
        const char* text;
        VnNamedObject* object;
    } expected[] = {
        {S::NameKind, "y", y},
        {S::NameKind, "+", m.Function(EditorTestModel::PlusId)},
        {S::NameKind, "'It''s'", quoted},
        {S::NameKind, "*", m.Function(EditorTestModel::TimesId)},
        {S::NameKind, "\xE2\x80\x98" "a\xE2\x80\x99", a},
        {S::NameKind, "-", m.Function(EditorTestModel::MinusId)},
        {S::NameKind, "max", m.Function(EditorTestModel::MaxId)},
        {S::NameKind, "(", m.Keyword(VnReservedWords::OpenParen)},
        {S::UnresolvedKind, "z", nullptr},
        {S::NameKind, ")", m.Keyword(VnReservedWords::CloseParen)},
    };
    ASSERT_EQ(tokens.size(), sizeof(expected) / sizeof(expected[0]));
    for (size_t i = 0; i < tokens.size(); ++i) {
        EXPECT_EQ(tokens[i].kind, expected[i].kind) << i;
        EXPECT_EQ(tokens[i].text, QString::fromUtf8(expected[i].text)) << i;
        EXPECT_EQ(tokens[i].object, expected[i].object) << i;
    }
}

TEST_F(EditorScannerTest, SpacesInTheFirstName)
{
    const auto with = Scan(QStringLiteral("My rate = 5"), true);
    ASSERT_EQ(with.size(), 3u);
    EXPECT_EQ(with[0].text, QStringLiteral("My rate"));
    EXPECT_EQ(with[0].object, myRate);
    EXPECT_EQ(Kinds(QStringLiteral("My rate = 5")), QStringLiteral("6:My 6:rate 4:= 1:5"));
    // Only single spaces, and only in the first token.
    EXPECT_EQ(Scan(QStringLiteral("My  rate"), true).size(), 2u);
    EXPECT_EQ(Scan(QStringLiteral("5 My rate"), true).size(), 3u);
}

TEST_F(EditorScannerTest, CompoundNames)
{
    const struct {
        const char* line;
        const char* kinds;
    } cases[] = {
        {"a&b", "6:a&b"},
        {"&b", "6:&b"},
        {"a&b&c&d&e", "6:a&b&c&d&e"},
        {"a&b&c&d&e&f", "7:a&b&c&d&e&f"},
        {"a & b", "4:a 4:& 4:b"},
        {"a&'b c'", "6:a&'b c'"},
        {"a&", "4:a 4:&"},
        {"a&'open", "6:a&'open"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Kinds(QString::fromUtf8(c.line)), QString::fromUtf8(c.kinds)) << c.line;
}

TEST_F(EditorScannerTest, QualifiedNames)
{
    const struct {
        const char* line;
        bool lenient;
        int kind;
        VnNamedObject* object;
    } cases[] = {
        {".x", false, S::NameKind, x},
        {"..y", false, S::NameKind, y},
        {"#a.b", false, S::NameKind, b},
        {"#Sub.Target.x", false, S::NameKind, x},
        {"a.b", false, S::NameKind, b},
        {"a.nope", false, S::UnresolvedKind, nullptr},
        {"nope.b", false, S::ErrorKind, nullptr},
        {"nope.b", true, S::UnresolvedKind, nullptr},
        {"a.", false, S::ErrorKind, nullptr},
        {"a.", true, S::UnresolvedKind, nullptr},
        {".nope", false, S::ErrorKind, nullptr},
        {".nope", true, S::UnresolvedKind, nullptr},
        {"#", false, S::ErrorKind, nullptr},
        {"#nope.b", false, S::ErrorKind, nullptr},
        {"a._de_Preis", false, S::UnresolvedKind, nullptr},
        {"Sub._de_Preis", false, S::NameKind, preis},
    };
    for (const auto& c : cases) {
        const auto tokens = Scan(QString::fromUtf8(c.line), false, c.lenient);
        ASSERT_EQ(tokens.size(), 1u) << c.line;
        EXPECT_EQ(tokens[0].kind, c.kind) << c.line;
        EXPECT_EQ(tokens[0].object, c.object) << c.line;
        EXPECT_EQ(tokens[0].text, QString::fromUtf8(c.line)) << c.line;
    }
}

TEST_F(EditorScannerTest, TokenPositionsAndQualifier)
{
    S scanner(m.English(), target, QStringLiteral("  Sub._de_Preis+ #a.b"), false, false, false);
    const S::Token first = scanner.NextToken(false);
    EXPECT_EQ(first.kind, S::NameKind);
    EXPECT_EQ(first.object, preis);
    EXPECT_EQ(first.objectKind, K::VariableKind);
    EXPECT_EQ(first.whitespaceStart, 0);
    EXPECT_EQ(first.start, 2);
    EXPECT_EQ(first.prefixStart, 2);
    EXPECT_EQ(first.nameStart, 6);
    EXPECT_EQ(first.end, 15);
    EXPECT_TRUE(first.qualified);
    EXPECT_EQ(scanner.QualifierText(first), QStringLiteral("Sub."));
    const S::Token plus = scanner.NextToken(false);
    EXPECT_EQ(plus.whitespaceStart, 15);
    EXPECT_EQ(plus.start, 15);
    EXPECT_FALSE(plus.qualified);
    EXPECT_EQ(plus.objectKind, K::FunctionKind);
    const S::Token last = scanner.NextToken(false);
    EXPECT_EQ(last.whitespaceStart, 16);
    EXPECT_EQ(last.start, 17);
    EXPECT_EQ(scanner.QualifierText(last), QStringLiteral("#a."));
    EXPECT_EQ(last.object, b);
    const S::Token end = scanner.NextToken(false);
    EXPECT_EQ(end.kind, S::EndKind);
    EXPECT_EQ(end.objectKind, K::UnknownKind);
    EXPECT_EQ(end.start, 21);
}

TEST_F(EditorScannerTest, LocaleTags)
{
    const struct {
        const char* line;
        bool lenient;
        int kind;
        VnNamedObject* object;
    } cases[] = {
        {"_de_Preis", false, S::NameKind, preis},
        {"_deDE_Preis", false, S::NameKind, preis},
        {"_en_y", false, S::NameKind, y},
        {"__then", false, S::NameKind, m.Keyword(VnReservedWords::Then)},
        {"_xx_y", false, S::ErrorKind, nullptr},
        {"_abc_y", false, S::ErrorKind, nullptr},
        {"_de", false, S::ErrorKind, nullptr},
        {"_de_", false, S::ErrorKind, nullptr},
        {"_de_", true, S::UnresolvedKind, nullptr},
        {"_de", true, S::UnresolvedKind, nullptr},
    };
    for (const auto& c : cases) {
        const auto tokens = Scan(QString::fromUtf8(c.line), false, c.lenient);
        ASSERT_FALSE(tokens.empty()) << c.line;
        EXPECT_EQ(tokens[0].kind, c.kind) << c.line;
        EXPECT_EQ(tokens[0].object, c.object) << c.line;
    }
    // A lenient scanner reads the name after a tag that names no locale in its own locale.
    const auto lenient = Scan(QStringLiteral("_xx_y"), false, true);
    ASSERT_EQ(lenient.size(), 1u);
    EXPECT_EQ(lenient[0].object, y);
}

TEST_F(EditorScannerTest, LongestOperators)
{
    const struct {
        const char* line;
        const char* kinds;
    } cases[] = {
        {"<=", "4:<="},
        {"a:=b", "4:a 4::= 4:b"},
        {"|~|", "4:|~|"},
        {"/~/", "4:/~/"},
        {"=>", "4:=>"},
        {"==", "4:=="},
        {"@", "7:@"},
        {"<_", "4:< 7:_"},
        {"\xE2\x80\xA6", "4:\xE2\x80\xA6"},
        {"\xF0\x9F\x98\x80", "7:\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Kinds(QString::fromUtf8(c.line)), QString::fromUtf8(c.kinds)) << c.line;
    const auto colonEquals = Scan(QStringLiteral(":="));
    EXPECT_EQ(colonEquals[0].object, m.Keyword(VnReservedWords::ColonEquals));
}

TEST_F(EditorScannerTest, CellReferencesAfterGrid)
{
    EXPECT_EQ(Kinds(QStringLiteral("grid A1 $B$7 A:C $3:$5 R1C1 R[-1]C[2] R2 R1C1:R2C2 iv1 a1:b2")),
              QStringLiteral("4:grid 10:A1 10:$B$7 10:A:C 10:$3:$5 10:R1C1 10:R[-1]C[2] 10:R2 10:R1C1:R2C2 "
                             "10:iv1 10:a1:b2"));
    EXPECT_TRUE(lastCells);
    const struct {
        const char* line;
        const char* kinds;
    } cases[] = {
        {"Q", "6:Q"},
        {"r[+3]c", "6:r 4:[ 4:+ 1:3 4:] 6:c"},
        {"3:5", "1:3 4:: 1:5"},
        {"R[-1]C", "6:R 4:[ 4:- 1:1 4:] 6:C"},
        {"A1:3", "10:A1 4:: 1:3"},
        {"A1x", "6:A1x"},
        {"iw1", "6:iw1"},
        {"A65536", "6:A65536"},
        {"A65535", "10:A65535"},
        {"y", "4:y"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Kinds(QString::fromUtf8(c.line), false, true), QString::fromUtf8(c.kinds)) << c.line;
    // Without grid a cell reference is a name.
    EXPECT_EQ(Kinds(QStringLiteral("A1")), QStringLiteral("6:A1"));
    EXPECT_FALSE(lastCells);
}

// Every token covers at least one character, tokens follow one another, and the scan ends at
// the end of the text: the scanner cannot loop or stop early on any line.
void ExpectCompleteScan(const QString& line, VnNamedObject* context, const VnLocaleInfo* locale, bool cells,
                        bool inside, bool lenient)
{
    S scanner(locale, context, line, cells, inside, lenient);
    int previousEnd = 0;
    for (int count = 0;; ++count) {
        ASSERT_LE(count, line.size() + 1) << line.left(40).toStdString();
        S::Token token;
        ASSERT_NO_THROW(token = scanner.NextToken(count == 0));
        if (token.kind == S::EndKind) {
            EXPECT_EQ(token.start, line.size());
            break;
        }
        ASSERT_GE(token.whitespaceStart, previousEnd);
        ASSERT_LE(token.whitespaceStart, token.start);
        ASSERT_LE(token.start, token.prefixStart);
        ASSERT_LE(token.prefixStart, token.nameStart);
        ASSERT_LE(token.nameStart, token.end);
        ASSERT_LT(token.start, token.end);
        ASSERT_LE(token.end, line.size());
        EXPECT_EQ(token.object != nullptr, token.kind == S::NameKind);
        previousEnd = token.end;
    }
}

TEST_F(EditorScannerTest, MalformedLinesNeverThrowAndAlwaysProgress)
{
    const char* const lines[] = {
        "\"unterminated", "'unterminated", "\xE2\x80\x98open", "\xE2\x80\x9Copen", "\xC2\xAB" "open", "\xC2\xA7" "open",
        ")))(((", "]}[{", "+", "-", ":", "~", "|", "&", "&&&&", "a&", "a&&b", "_", "__", "___", "_a", "_\x01_",
        "#", "##", "#.", ".", "..", "...", "a..b", "a.'open", ".'", "1e", "1e+", "1.", "$", "$$", "$1", "%%",
        "R", "R[", "R[-", "R[-1", "C[]", "A1:", "A1:B", ":$", "\x01\x02\x03", "\t\t", "a\tb", "\xC2\xAD",
        "\xEF\xBB\xBF", "\xE2\x80\xA8", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", "\xE4\xB8\xAD\xE6\x96\x87",
        "e\xCC\x81", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80", "\xC2\xBD", "\xE2\x85\xAB", "\xC2\xB2",
        "a&b&c&d&e&f&g&h", "_de_", "_de_.", "'a''", "\"\"\"", "\xC2\xA7\xC2\xA7\xC2\xA7",
    };
    std::vector<QString> all;
    for (const char* line : lines)
        all.push_back(QString::fromUtf8(line));
    // Lone surrogates and very long lines.
    all.push_back(QString(QChar(0xD800)));
    all.push_back(QString(QChar(0xDC00)) + QStringLiteral("a"));
    all.push_back(QString(QChar(0xD83D)) + QStringLiteral("x") + QChar(0xDE00));
    all.push_back(QString(100000, QLatin1Char('(')));
    all.push_back(QString(100000, QLatin1Char('a')));
    all.push_back(QString(100000, QLatin1Char('\'')));
    all.push_back(QString(100000, QLatin1Char('9')));
    all.push_back(QStringLiteral("a&").repeated(20000));
    all.push_back(QStringLiteral("a.").repeated(20000));
    all.push_back(QStringLiteral("R1C").repeated(20000));
    all.push_back(QStringLiteral("_x").repeated(20000));
    for (const QString& line : all) {
        for (int flags = 0; flags < 8; ++flags) {
            const bool cells = flags & 1;
            const bool inside = flags & 2;
            const bool lenient = flags & 4;
            ExpectCompleteScan(line, target, m.English(), cells, inside, lenient);
            ExpectCompleteScan(line, target, german, cells, inside, lenient);
        }
        // Without a context nothing resolves, and the scan still completes.
        ExpectCompleteScan(line, nullptr, nullptr, true, false, false);
    }
}

// What the scanner tells of the last name it read, for the completion list.
TEST_F(EditorScannerTest, TheNameReadLast)
{
    const struct {
        const char* line;
        const char* name;
        VnNamedObject* scope;
        bool german;
        bool tagged;
        bool closed;
    } cases[] = {
        {"x + Tar", "Tar", nullptr, false, false, false},
        {"'It''s'", "It's", nullptr, false, false, true},
        {"'It", "It", nullptr, false, false, false},
        {"a.b", "b", a, false, false, false},
        {"a.", "", a, false, false, false},
        {"a._de_Pr", "Pr", a, true, true, false},
        {"_de_Pre", "Pre", nullptr, true, true, false},
        {".x", "x", target, false, false, false},
        {"#Sub.", "", sub, false, false, false},
        {"a.'b'", "b", a, false, false, true},
        {"3", "", nullptr, false, false, false},
    };
    for (const auto& c : cases) {
        const QString line = QString::fromUtf8(c.line);
        S again(m.English(), target, line, false, false, true);
        for (S::Token token = again.NextToken(false); token.end < line.size(); token = again.NextToken(false)) {
        }
        EXPECT_EQ(again.NameText(), QString::fromUtf8(c.name)) << c.line;
        EXPECT_EQ(again.NameScope(), c.scope) << c.line;
        EXPECT_EQ(again.NameLocale(), c.german ? german : m.English()) << c.line;
        EXPECT_EQ(again.NameHasLocaleTag(), c.tagged) << c.line;
        EXPECT_EQ(again.NameQuoteClosed(), c.closed) << c.line;
    }
}

}  // namespace
