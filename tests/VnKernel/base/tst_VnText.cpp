#include "base/VnText.h"

#include "VnTestSupport.h"

#include <QKeySequence>

#include <gtest/gtest.h>

#include <map>

using namespace Vn::Kernel;

namespace {

struct TextCase
{
    QString input;
    QString expected;
};

struct ListCase
{
    QStringList input;
    QString expected;
};

}  // namespace

TEST(VnText, QuotedCommandNames)
{
    const TextCase cases[] = {
        {"&Save", "\u00ABSave\u00BB"},
        {"< &Back", "\u00ABBack\u00BB"},
        {"&Next >", "\u00ABNext\u00BB"},
        {"Fish && Chips", "\u00ABFish  Chips\u00BB"},
        {"a\u00BBb", "\u00ABa\u00BB\u00BBb\u00BB"},
        {"", "\u00AB\u00BB"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(QuotedCommandName(c.input), c.expected) << c.input.toStdString();
}

TEST(VnText, QuotedCommandPaths)
{
    const ListCase cases[] = {
        {{}, "\u00AB\u00BB"},
        {{"&File"}, "\u00ABFile\u00BB"},
        {{"&File", "Save &As..."}, "\u00ABFile | Save As...\u00BB"},
        {{"&File", "&Templates", "Save as &Template >"}, "\u00ABFile | Templates | Save as Template\u00BB"},
    };
    for (const ListCase& c : cases)
        EXPECT_EQ(QuotedCommandPath(c.input), c.expected) << c.input.join(',').toStdString();
}

TEST(VnText, GuillemetsAndKeys)
{
    EXPECT_EQ(GuillemetQuote("expression"), QString("\u00ABexpression\u00BB"));
    EXPECT_EQ(GuillemetQuote("a&b\u00BB"), QString("\u00ABa&b\u00BB\u00BB\u00BB"));

    const QKeySequence keys(Qt::CTRL + Qt::Key_Less);
    EXPECT_EQ(KeySequenceText(keys), QString("\u00ABCtrl+<\u00BB"));
    EXPECT_EQ(KeySequenceText(keys, true), QString("\u00ABCtrl+&lt;\u00BB"));
}

TEST(VnText, QuoteTextDoublesTheEnclosingCharacter)
{
    const TextCase cases[] = {
        {"", "\"\""},
        {"C:\\Models", "\"C:\\Models\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"\u00A7 1", "\"\u00A7 1\""},
        {"a\nb \"q\"", "\u00A7a\nb \"q\"\u00A7"},
        {"\u00A7 1\n\u00A7 2", "\u00A7\u00A7\u00A7 1\n\u00A7\u00A7 2\u00A7"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(QuoteText(c.input), c.expected) << c.input.toStdString();
}

TEST(VnText, JoinForReading)
{
    const ListCase cases[] = {
        {{}, ""},
        {{"Stock"}, "Stock"},
        {{"Stock", "Flow"}, "Stock and Flow"},
        {{"Stock", "Flow", "Rate"}, "Stock, Flow, and Rate"},
        {{"a", "b", "c", "d"}, "a, b, c, and d"},
        {{"%1", "%2"}, "%1 and %2"},
        {{"", ""}, " and "},
    };
    for (const ListCase& c : cases)
        EXPECT_EQ(JoinForReading(c.input), c.expected) << c.input.join(',').toStdString();
}

TEST(VnText, Capitalized)
{
    const TextCase cases[] = {
        {"", ""},
        {"sum", "Sum"},
        {"Sum", "Sum"},
        {"mean value", "Mean value"},
        {"\u00E9lan", "\u00C9lan"},
        {"1st", "1st"},
        // A letter outside the basic plane: U+10428 becomes U+10400.
        {QString::fromUcs4(U"\U00010428x"), QString::fromUcs4(U"\U00010400x")},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(Capitalized(c.input), c.expected) << c.input.toStdString();
}

TEST(VnText, DurationTextAtEachThreshold)
{
    struct Case
    {
        double seconds;
        int decimals;
        QString expected;
    };
    const Case cases[] = {
        {0, 2, "0"},
        {-5, 2, "0"},
        {0.0000005, 1, "0.5\u03BCs"},
        {0.0009, 0, "900\u03BCs"},
        {0.001, 0, "1ms"},
        {0.01, 0, "10ms"},
        {0.5, 2, "500.00ms"},
        {0.9999, 1, "999.9ms"},
        {1, 0, "1s"},
        {59.5, 1, "59.5s"},
        {60, 0, "1min"},
        {90, 1, "1.5min"},
        {6000000, 0, "100,000min"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DurationText(c.seconds, c.decimals), c.expected) << c.seconds;
}

TEST(VnText, HtmlElements)
{
    struct Case
    {
        QString tag;
        QString content;
        bool escape;
        QString expected;
    };
    const Case cases[] = {
        {"b", "x<y", true, "<b>x&lt;y</b>"},
        {"b", "x<y", false, "<b>x<y</b>"},
        {"H4", "", true, "<H4></H4>"},
        {"a href=\"page.html\"", "%1 & %2", true, "<a href=\"page.html\">%1 &amp; %2</a>"},
        {"td  class=\"k\"", "<i>c</i>", false, "<td  class=\"k\"><i>c</i></td>"},
        {" x", "c", false, "< x>c</ x>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HtmlElement(c.tag, c.content, c.escape), c.expected) << c.tag.toStdString();

    EXPECT_EQ(XmlElementText("a&b", true), QString("<P>a&amp;b</P>"));
    EXPECT_EQ(XmlElementText("<b>a</b>", false), QString("<P><b>a</b></P>"));
    EXPECT_EQ(HtmlEscaped("<a href=\"x\">&</a>"), QString("&lt;a href=&quot;x&quot;&gt;&amp;&lt;/a&gt;"));
}

TEST(VnText, HtmlDocumentsAndTableRows)
{
    EXPECT_EQ(HtmlDocument("<p>B</p>", ""), QString("<html><body><p>B</p></body></html>"));
    EXPECT_EQ(HtmlDocument("<p>B</p>", "p { margin: 0 }"),
              QString("<html><head><style>p { margin: 0 }</style></head><body><p>B</p></body></html>"));

    const QString head = "<table border=\"0\" cellspacing=\"0\" cellpadding=\"0\"><tr valign=\"middle\" halign=\"left\">";
    EXPECT_EQ(HtmlTableRow({}), head + "</tr></table>");
    EXPECT_EQ(HtmlTableRow({"<img src=\"i.png\">", "<H4>Route</H4>"}),
              head + "<td><img src=\"i.png\">&nbsp;&nbsp;</td><td><H4>Route</H4>&nbsp;&nbsp;</td></tr></table>");
}

TEST(VnText, DecodeHtmlEntities)
{
    const TextCase cases[] = {
        {"a &lt;b&gt; &amp; &quot;c&quot; &apos;d&apos;", "a <b> & \"c\" 'd'"},
        {"&#65;&#0066;", "AB"},
        {"&#;", QString(QChar(0))},
        {"&#128512;", QString::fromUcs4(U"\U0001F600")},
        // Decoded text is not decoded again.
        {"&amp;lt;", "&lt;"},
        {"&#38;amp;", "&amp;"},
        {"&&amp;;", "&&;"},
        // Unknown names, upper case, hexadecimal and invalid codes stay as written.
        {"&nbsp;&AMP;&#x41;&#12a;", "&nbsp;&AMP;&#x41;&#12a;"},
        {"&#55296;&#1114112;&#99999999999;", "&#55296;&#1114112;&#99999999999;"},
        {"&nbsp;&lt;", "&nbsp;<"},
        {"no & entity; here", "no & entity; here"},
        {"", ""},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(DecodeHtmlEntities(c.input), c.expected) << c.input.toStdString();
}

TEST(VnText, DecodeHtmlEntitiesAroundUnpairedSurrogates)
{
    const QChar high(0xD800);
    const QChar low(0xDC00);
    const TextCase cases[] = {
        {QString("&lt;") + high + "&amp;", QString("<") + high + "&"},
        {QString("a&gt;") + low, QString("a>") + low},
        {QString(low) + high + "&#65;&quot;", QString(low) + high + "A\""},
        {QString("&#128512;") + high, QString::fromUcs4(U"\U0001F600") + high},
        // Inside a name it ends the name; the text stays as written.
        {QString("&l") + high + "t;&amp;", QString("&l") + high + "t;&"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(DecodeHtmlEntities(c.input), c.expected) << c.input.toStdString();
}

TEST(VnText, StringToHexIsTheDataStreamForm)
{
    const TextCase cases[] = {
        // 4-byte big-endian byte length, then UTF-16 big-endian code units.
        {"Ab", "0000000400410062"},
        {"\u00E9", "0000000200e9"},
        {QString::fromUcs4(U"\U0001F600"), "00000004d83dde00"},
        {"", "00000000"},
        {QString(), "ffffffff"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(VnStringToHex(c.input), c.expected) << c.input.toStdString();
}

TEST(VnText, EmptyStringIsShared)
{
    EXPECT_TRUE(VnEmptyString().isEmpty());
    EXPECT_EQ(&VnEmptyString(), &VnEmptyString());
}

TEST(VnText, IgnorableNameCharacters)
{
    for (const QChar c : QString("_\u00AD \t\n\u00A0\u2003"))
        EXPECT_TRUE(IsIgnorableNameCharacter(c)) << c.unicode();
    for (const QChar c : QString("aZ0-.'\u2010"))
        EXPECT_FALSE(IsIgnorableNameCharacter(c)) << c.unicode();

    EXPECT_EQ(StripIgnorableCharacters(" Net_\u00ADFlow\t"), QString("NetFlow"));
    EXPECT_EQ(SignificantLength("Net_ Flow"), 7);
    EXPECT_EQ(SignificantLength("_ \u00AD"), 0);
    EXPECT_EQ(SignificantLength(""), 0);
}

TEST(VnText, NameComparisonsAgree)
{
    struct Case
    {
        QString a;
        QString b;
        bool same;
        bool aFirst;  // a orders before b
    };
    const Case cases[] = {
        {"Net Flow", "net_flow", true, false},
        {"net\u00ADflow", "NETFLOW", true, false},
        {"a\tb\nc", "abc", true, false},
        {"", "_ \u00AD", true, false},
        {"\u00C9lan", "\u00E9LAN", true, false},
        {"abc", "abd", false, true},
        {"abd", "abc", false, false},
        {"ab", "ab c", false, true},
        {"ab c", "ab", false, false},
        {"a", "B", false, true},
        {"Z", "_a", false, false},
        {"x_1", "x 2", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a.toStdString() + " / " + c.b.toStdString());
        EXPECT_EQ(SameNameIgnoringSpaces(c.a, c.b), c.same);
        EXPECT_EQ(SameNameIgnoringSpaces(c.b, c.a), c.same);
        EXPECT_EQ(NameLess(c.a, c.b), c.aFirst);
        // Equal for the order exactly when equal for matching.
        EXPECT_EQ(!NameLess(c.a, c.b) && !NameLess(c.b, c.a), c.same);
        EXPECT_EQ(NameLessThan(c.a, c.b), NameLess(c.a, c.b));
    }
}

TEST(VnText, NameIndexFindsEquivalentSpellings)
{
    std::multimap<QString, int, decltype(&NameLess)> index(&NameLess);
    index.emplace("Birth Rate", 1);
    index.emplace("birth_rate", 2);
    index.emplace("Birthday", 3);
    index.emplace("Alpha", 4);

    const auto [first, last] = index.equal_range("BIRTHRATE");
    std::vector<int> found;
    for (auto it = first; it != last; ++it)
        found.push_back(it->second);
    EXPECT_EQ(found, (std::vector<int>{1, 2}));
    EXPECT_EQ(index.begin()->second, 4);
}

TEST(VnText, SignificantPrefix)
{
    struct Case
    {
        QString name;
        int n;
        QString expected;
    };
    const Case cases[] = {
        {"Net_ Flow", 3, "Net"},
        {"Net_ Flow", 4, "Net_ F"},
        {"Net_ Flow", 7, "Net_ Flow"},
        {"Net_ Flow", 99, "Net_ Flow"},
        {"Net_ Flow", 0, ""},
        {"_a_b_", 1, "_a"},
        {"_a_b_", 2, "_a_b"},
        {"", 2, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SignificantPrefix(c.name, c.n), c.expected) << c.name.toStdString() << " " << c.n;
}
