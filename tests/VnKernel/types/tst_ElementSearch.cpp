#include "types/VnElementSearch.h"

#include "types/VnStringType.h"
#include "types/VnType.h"
#include "values/VnScalarValue.h"

#include "VnTestSupport.h"
#include "VnTypeTestSupport.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QVector>

#include <algorithm>
#include <cstdint>
#include <vector>

using namespace Vn::Kernel;

namespace {

constexpr int32_t X = VnCode32::Error;
constexpr int32_t PI = VnCode32::PlusInfinity;
constexpr int32_t MI = VnCode32::MinusInfinity;

// Positions compare as reals: the empty real (no position) only equals itself.
::testing::AssertionResult SamePosition(VnReal expected, VnReal actual)
{
    if (expected.IsEmpty() ? actual.IsEmpty() : !actual.IsEmpty() && !VnReal::IsNaN(actual.value) && expected.value == actual.value)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << expected.value << " got " << actual.value
                                         << (actual.IsEmpty() ? " (empty)" : actual.IsError() ? " (error)" : "");
}

}  // namespace

TEST(ElementSearch, CodeSearches)
{
    const std::vector<int32_t> ascending{E, MI, 1, 3, 3, 8, PI, X};
    const std::vector<int32_t> descending{X, 9, 7, 7, 3, E};
    struct Case
    {
        const char* name;
        int32_t key;
        int n;  // elements of the array used
        int exact;
        int lower;
        int upper;
    };
    const Case cases[] = {
        {"a duplicate: first equal, last not above, last not below", 3, 8, 3, 4, 4},
        {"between codes", 0, 8, -1, 1, 4},
        {"above every ordinary code", 9, 8, -1, 5, 1},
        {"the empty code lies lowest", E, 8, 0, 0, 5},
        {"the error code lies highest", X, 8, 7, 7, 0},
        {"plus infinity", PI, 8, 6, 6, 0},
        {"no elements", 3, 0, -1, -1, -1},
        {"a negative count", 3, -4, -1, -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindExact(c.key, ascending.data(), c.n), c.exact) << c.name;
        EXPECT_EQ(FindLower(c.key, ascending.data(), c.n), c.lower) << c.name;
        EXPECT_EQ(FindUpper(c.key, descending.data(), std::min(c.n, 6)), c.upper) << c.name;
    }
    const int32_t ascendingPlain[] = {1, 3, 3, 8};
    EXPECT_EQ(FindLower(3, ascendingPlain, 4), 2);
    EXPECT_EQ(FindLower(0, ascendingPlain, 4), -1);
    EXPECT_EQ(FindLower(9, ascendingPlain, 4), 3);
    const int32_t descendingPlain[] = {9, 7, 7, 3};
    EXPECT_EQ(FindUpper(7, descendingPlain, 4), 2);
    EXPECT_EQ(FindUpper(2, descendingPlain, 4), 3);
    EXPECT_EQ(FindUpper(10, descendingPlain, 4), -1);
}

TEST(ElementSearch, RealSearches)
{
    const VnReal elements[] = {1.0, RE, 2.5, RX, 2.5, RP, RM};
    struct Case
    {
        const char* name;
        VnReal key;
        int exact;
    };
    const Case cases[] = {
        {"first of equal numbers", 2.5, 2},
        {"an empty key finds the empty element", RE, 1},
        {"an error key finds the error element", RX, 3},
        {"an error real of another payload", VnReal::FromBits(0xFFF8000000000001ull), 3},
        {"plus infinity", RP, 5},
        {"minus infinity", RM, 6},
        {"absent", 7.0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindExact(c.key, elements, 7), c.exact) << c.name;
    EXPECT_EQ(FindExact(VnReal(1.0), elements, 0), -1);

    const VnReal ascending[] = {RE, 1.0, 2.0, 2.0, 5.0};
    EXPECT_EQ(FindLower(VnReal(2.0), ascending, 5), 3);
    EXPECT_EQ(FindLower(VnReal(0.5), ascending, 5), 0);
    EXPECT_EQ(FindLower(RE, ascending, 5), 0);       // empty below every other element
    EXPECT_EQ(FindLower(VnReal(-1.0), ascending + 1, 4), -1);
    EXPECT_EQ(FindLower(RP, ascending, 5), 4);
}

TEST(ElementSearch, TextSearches)
{
    const QVector<QString> ascending{QString(), QStringLiteral("B"), QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("c")};
    EXPECT_EQ(FindLower(QStringLiteral("a"), ascending.constData(), 5), 3);
    EXPECT_EQ(FindLower(QStringLiteral("b"), ascending.constData(), 5), 3);  // case-sensitive: "B" < "a" < "b"
    EXPECT_EQ(FindLower(QStringLiteral("A"), ascending.constData(), 5), 0);
    EXPECT_EQ(FindLower(QStringLiteral("d"), ascending.constData(), 5), 4);
    EXPECT_EQ(FindLower(QStringLiteral("a"), ascending.constData(), 0), -1);
    EXPECT_EQ(FindLower(QStringLiteral("A"), ascending.constData() + 1, 4), -1);

    const QVector<QString> descending{QStringLiteral("z"), QStringLiteral("m"), QStringLiteral("m"), QStringLiteral("c")};
    EXPECT_EQ(FindUpper(QStringLiteral("m"), descending.constData(), 4), 2);
    EXPECT_EQ(FindUpper(QStringLiteral("a"), descending.constData(), 4), 3);
    EXPECT_EQ(FindUpper(QStringLiteral("zz"), descending.constData(), 4), -1);
    EXPECT_EQ(FindUpper(QStringLiteral("m"), descending.constData(), -1), -1);
}

TEST(ElementSearch, ExactTextSearchWithWildcards)
{
    const QVector<QString> elements{QStringLiteral("alpha"),     QStringLiteral("Beta"),    QStringLiteral("x*y"),
                               QStringLiteral("abc"),       QStringLiteral("a?c"),     QStringLiteral("tilde~"),
                               QStringLiteral("Gamma 42"),  QString(),                 QStringLiteral("beta")};
    struct Case
    {
        const char* name;
        const char* key;
        int found;
    };
    const Case cases[] = {
        {"no wildcard: plain case-sensitive equality", "beta", 8},
        {"no wildcard: no partial match", "b", -1},
        {"no wildcard: the empty key finds the empty text", "", 7},
        {"star: case-insensitive, anywhere", "b*", 1},
        {"star alone matches the first text", "*", 0},
        {"question mark: one character", "a?c", 3},
        {"question mark needs a character", "alph??", -1},
        {"tilde escapes a star", "~*", 2},
        {"tilde escapes a question mark", "a~?c", 4},
        {"a final tilde is literal", "tilde~", 5},
        {"escaped tilde", "e~~", 5},
        {"a full stop keeps its pattern meaning", "a.c*", 3},
        {"pattern syntax: anchors", "^et*", -1},
        {"pattern syntax: end anchor", "*ta$", 1},
        {"pattern syntax: class and repetition", "[0-9]+*", 6},
        {"pattern syntax: escaped class", "~d~d", 6},
        {"pattern syntax: a reversed range", "[9-0]+*", 6},
        {"pattern syntax: alternation", "zeta|gam*", 6},
        {"pattern syntax: counted repetition", "m{2}*", 6},
        {"pattern syntax: word boundary", "\\bmm*", -1},
        {"an invalid pattern matches nothing", "(*", -1},
        {"an unbalanced bracket matches nothing", "[a*", -1},
        {"a back-reference is refused", "(a)\\1*", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindExact(QString::fromUtf8(c.key), elements.constData(), elements.size()), c.found) << c.name << ": " << c.key;
    EXPECT_EQ(FindExact(QStringLiteral("*"), elements.constData(), 0), -1);
    EXPECT_EQ(FindExact(QStringLiteral("beta"), elements.constData(), -2), -1);
}

TEST(ElementSearch, HostileWildcardKeysFinishQuickly)
{
    // Keys that make a backtracking matcher take exponential or high polynomial time.
    const QString text(2000, QLatin1Char('a'));
    const QVector<QString> elements(10, text);
    const QVector<QString> keys{QStringLiteral("(a+)+b*"), QStringLiteral("(.*a)+x*"), QStringLiteral("*a*a*a*a*a*a*a*a*a*a*a*a*b"),
                           QStringLiteral("((a|aa)+)+~!"), QStringLiteral("(a{1,10}){1,10}b?")};
    for (const QString& key : keys) {
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(FindExact(key, elements.constData(), elements.size()), -1) << key.toStdString();
        EXPECT_LT(timer.elapsed(), 5000) << key.toStdString();
    }
    // A match found late in a long text.
    const QVector<QString> late{text + QStringLiteral("b")};
    EXPECT_EQ(FindExact(QStringLiteral("(a+)+b*"), late.constData(), 1), 0);

    // Programs too large to run are refused, as are keys longer than the bound.
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(FindExact(QStringLiteral("((a{1000}){1000}){1000}*"), elements.constData(), 1), -1);
    EXPECT_LT(timer.elapsed(), 5000);
    const QString longKey = QString(MaxWildcardPatternLength, QLatin1Char('a')) + QLatin1Char('*');
    const QVector<QString> longText{QString(MaxWildcardPatternLength + 10, QLatin1Char('a'))};
    EXPECT_EQ(FindExact(longKey, longText.constData(), 1), -1);
    const QString boundKey = QString(MaxWildcardPatternLength - 2, QLatin1Char('a')) + QLatin1Char('*');
    EXPECT_EQ(FindExact(boundKey, longText.constData(), 1), 0);
}

TEST(ElementSearch, EmptyAndZeroWidthRepeatsCompileQuickly)
{
    // Repeats of children that emit little or nothing, nested three deep: compiling them must not
    // take time in proportion to the product of the counts. Were they compiled, each of these keys
    // would match every element, so -1 shows the refusal.
    const QVector<QString> elements{QStringLiteral("alpha"), QStringLiteral("Beta"), QStringLiteral("abc")};
    struct Case
    {
        const char* key;
        int found;
    };
    const Case cases[] = {
        {"(((){4000}){4000}){4000}?", -1},
        {"(((){4000}){4000}){4000}*", -1},
        {"(((){4000}){4000}){4000}+*", -1},
        {"((((?:){4000}){4000}){4000})*", -1},
        {"((((){4000}){4000}){4000}|a)*", -1},
        {"(((|){4000}){4000}){4000}*", -1},
        {"(((()*){4000}){4000}){4000}*", -1},
        {"(((()+){4000}){4000}){4000}*", -1},
        {"(((){0,4000}){4000}){4000}*", -1},
        {"(((^){4000}){4000}){4000}*", -1},
        {"((($){4000}){4000}){4000}*", -1},
        {"(((\\b){4000}){4000}){4000}*", -1},
        {"(((\\B|^){4000}){4000}){4000}*", -1},
        {"(((?=a){4000}){4000}){4000}*", -1},
        // Small counts of the same shapes still compile and match.
        {"((){4}){4}b*", 1},
        {"(((){3}){3}){3}?c", 2},
        {"(((^){3}){3}){3}al*", 0},
        {"(()*)+et*", 1},
        {"((a|){2}){2}bc*", 2},
    };
    for (const Case& c : cases) {
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(FindExact(QString::fromUtf8(c.key), elements.constData(), elements.size()), c.found) << c.key;
        EXPECT_LT(timer.elapsed(), 1000) << c.key;
    }
    // Deeply grouped repeats near the program bound are not refused.
    const QVector<QString> run{QString(4000, QLatin1Char('a'))};
    EXPECT_EQ(FindExact(QStringLiteral("((((((((((a)))))))))){4000}*"), run.constData(), 1), 0);
}

TEST(ElementSearch, CharacterClassesInWildcardKeys)
{
    const QVector<QString> elements{QStringLiteral("Kiwi"), QStringLiteral("b7"), QStringLiteral("x-y"), QStringLiteral("ZZ")};
    struct Case
    {
        const char* key;
        int found;
    };
    const Case cases[] = {
        {"^[a-cx]?$", 1},
        {"^[c-ax]?$", 1},
        {"^[a-mc-z]~d*", 1},
        {"^[^a-y]*", 3},
        {"[A-C]?", 1},
        {"^[J-L]i*", 0},
        {"[\\d]*", 1},
        {"^[\\w]~-*", 2},
        {"[-]*", 2},
        {"^[]z]z*", 3},
        {"[^\\w-]*", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindExact(QString::fromUtf8(c.key), elements.constData(), elements.size()), c.found) << c.key;

    // A class of many separate ranges, repeated: the time stays that of a small class.
    QString manyRanges(QLatin1Char('['));
    for (int i = 0; i < 900; ++i)
        manyRanges += QChar(0x4E00 + 2 * i);
    const QString key = manyRanges + QStringLiteral("]{1000}z*");
    const QChar lastMember(0x4E00 + 2 * 899);
    const QVector<QString> texts{QString(3000, lastMember), QString(1000, lastMember) + QLatin1Char('Z')};
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(FindExact(key, texts.constData(), 1), -1);
    EXPECT_EQ(FindExact(key, texts.constData(), 2), 1);
    EXPECT_LT(timer.elapsed(), 1000);
}

TEST(ElementSearch, TextTypeMatchesReadTheValueAsText)
{
    const VnStringType& t = *VnStringType::Instance();
    const QVector<QString> ascending{QStringLiteral("apple"), QStringLiteral("kiwi"), QStringLiteral("pear")};
    const QVector<QString> descending{QStringLiteral("pear"), QStringLiteral("kiwi"), QStringLiteral("apple")};
    auto text = [&t](const char* s) { return VnStringType::CreateValue(&t, QString::fromUtf8(s)); };
    EXPECT_EQ(t.MatchExact(text("KI*"), ascending.constData(), 3), 1);
    EXPECT_EQ(t.MatchExact(text("kiw"), ascending.constData(), 3), -1);
    EXPECT_EQ(t.MatchLower(text("lemon"), ascending.constData(), 3), 1);
    EXPECT_EQ(t.MatchUpper(text("lemon"), descending.constData(), 3), 0);
    // A null value reads as the empty text, below every other text.
    EXPECT_EQ(t.MatchLower(VnValue(), ascending.constData(), 3), -1);
    EXPECT_EQ(t.MatchUpper(VnValue(), descending.constData(), 3), 2);
}

TEST(ElementSearch, FractionalPositionOfNumbers)
{
    const VnInteger integers[] = {10, 20, 40};
    const VnReal reals[] = {10.0, 20.0, 40.0};
    const VnEnumeration ordinals[] = {10, 20, 40};
    struct Case
    {
        const char* name;
        double key;
        int mode;
        VnReal position;
    };
    const Case cases[] = {
        {"between, interpolated", 15, Mode(1), 0.5},
        {"between, previous", 15, Mode(2), 0.0},
        {"between, next", 15, Mode(3), 1.0},
        {"between, exact only", 15, Mode(0), RE},
        {"between, an unknown inside rule", 15, Mode(5), RE},
        {"at a member, exact only", 20, Mode(0), 1.0},
        {"at a member, interpolated", 20, Mode(1), 1.0},
        {"at a member, next", 20, Mode(3), 1.0},
        {"at the last member", 40, Mode(0), 2.0},
        {"above, extrapolated with the last slope", 50, Mode(1, 0, 1), 2.5},
        {"above, last member", 50, Mode(1, 0, 2), 2.0},
        {"above, none but previous inside", 50, Mode(2, 0, 0), 2.0},
        {"above, none", 50, Mode(1, 0, 0), RE},
        {"above, rule 3", 50, Mode(2, 0, 3), RE},
        {"below, extrapolated", 5, Mode(1, 1, 0), -0.5},
        {"below, first member", 5, Mode(1, 2, 0), 0.0},
        {"below, none but next inside", 5, Mode(3, 0, 0), 0.0},
        {"below, none", 5, Mode(1, 0, 0), RE},
        {"below, rule 3", 5, Mode(3, 3, 0), RE},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(SamePosition(c.position, FractionalPosition(integers, 3, VnInteger(static_cast<int32_t>(c.key)), c.mode))) << c.name;
        EXPECT_TRUE(SamePosition(c.position, FractionalPosition(ordinals, 3, VnEnumeration(static_cast<int32_t>(c.key)), c.mode))) << c.name;
        EXPECT_TRUE(SamePosition(c.position, FractionalPosition(integers, 3, VnReal(c.key), c.mode))) << c.name;
        EXPECT_TRUE(SamePosition(c.position, FractionalPosition(reals, 3, VnReal(c.key), c.mode))) << c.name;
    }
    // A real key between integer members, and real members at fractions.
    EXPECT_TRUE(SamePosition(0.25, FractionalPosition(integers, 3, VnReal(12.5), Mode(1))));
    EXPECT_TRUE(SamePosition(1.75, FractionalPosition(reals, 3, VnReal(35.0), Mode(1))));
    EXPECT_TRUE(SamePosition(-2.0, FractionalPosition(reals, 3, VnReal(-10.0), Mode(1, 1))));
}

TEST(ElementSearch, FractionalPositionEdges)
{
    const VnReal one[] = {7.0};
    const VnInteger twins[] = {5, 5, 9};
    const VnReal withEmpty[] = {RE, 2.0, 4.0};
    struct Case
    {
        const char* name;
        VnReal position;
        VnReal expected;
    };
    const Case cases[] = {
        {"no members", FractionalPosition(one, 0, VnReal(7.0), Mode(1, 1, 1)), RE},
        {"a negative count", FractionalPosition(one, -1, VnReal(7.0), Mode(1, 1, 1)), RE},
        {"one member, below extrapolated", FractionalPosition(one, 1, VnReal(3.0), Mode(1, 1, 1)), 0.0},
        {"one member, above extrapolated", FractionalPosition(one, 1, VnReal(9.0), Mode(1, 1, 1)), 0.0},
        {"one member, at it", FractionalPosition(one, 1, VnReal(7.0), Mode(0)), 0.0},
        {"equal members: the last of them", FractionalPosition(twins, 3, VnInteger(5), Mode(0)), 1.0},
        {"equal members below: an infinite fraction", FractionalPosition(twins, 3, VnInteger(3), Mode(1, 1)), RM},
        {"an empty key lies below every number", FractionalPosition(withEmpty + 1, 2, RE, Mode(1, 2)), 0.0},
        {"an empty key at an empty member", FractionalPosition(withEmpty, 3, RE, Mode(0)), 0.0},
        {"an empty member counts as no offset", FractionalPosition(withEmpty, 3, VnReal(1.0), Mode(1)), 0.5},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(SamePosition(c.expected, c.position)) << c.name;
    // An error key lies above every number: extrapolating from it gives the error real.
    EXPECT_TRUE(FractionalPosition(withEmpty + 1, 2, RX, Mode(1, 0, 1)).IsError());
}

TEST(ElementSearch, FractionalPositionOfLogicalsAndTexts)
{
    const QVector<QString> texts{QStringLiteral("b"), QStringLiteral("d"), QStringLiteral("f")};
    const VnLogical logicals[] = {VnLogical::False, VnLogical::True};
    struct Case
    {
        const char* name;
        const char* key;
        int mode;
        VnReal position;
    };
    const Case cases[] = {
        {"at a member", "d", Mode(0), 1.0},
        {"between: interpolation reads as the member below", "c", Mode(1), 0.0},
        {"between: next", "c", Mode(3), 1.0},
        {"between: exact only", "c", Mode(0), RE},
        {"above: rule 1 gives the last member", "g", Mode(0, 0, 1), 2.0},
        {"above: none with previous inside", "g", Mode(2, 0, 0), 2.0},
        {"above: none", "g", Mode(1, 0, 0), RE},
        {"below: rule 1 gives the first member", "a", Mode(0, 1, 0), 0.0},
        {"below: none", "a", Mode(1, 0, 0), RE},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(SamePosition(c.position, FractionalPosition(texts.constData(), 3, QString::fromUtf8(c.key), c.mode))) << c.name;

    EXPECT_TRUE(SamePosition(1.0, FractionalPosition(logicals, 2, VnLogical(VnLogical::True), Mode(0))));
    EXPECT_TRUE(SamePosition(1.0, FractionalPosition(logicals, 2, VnLogical(VnLogical::Error), Mode(0, 0, 1))));
    EXPECT_TRUE(SamePosition(RE, FractionalPosition(logicals, 2, VnLogical(VnLogical::Error), Mode(1, 0, 0))));
    EXPECT_TRUE(SamePosition(0.0, FractionalPosition(logicals, 2, VnLogical(VnLogical::Empty), Mode(0, 1, 0))));
    EXPECT_TRUE(SamePosition(RE, FractionalPosition(logicals, 0, VnLogical(VnLogical::True), Mode(0))));
}
