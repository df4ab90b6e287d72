#include "VnTestSupport.h"

#include "VnNamedObject.h"
#include "formats/VnNumberFormat.h"
#include "tokens/VnClippingTokenlist.h"
#include "tokens/VnToken.h"
#include "tokens/VnTokenRef.h"
#include "tokens/VnTruncateException.h"
#include "tokens/VnTruncatingTokenlist.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace truncating_tests {

class Owner : public VnNamedObject
{
public:
    int Kind() const override { return VariableKind; }
};

// Builds inside the handler, as value writers do; answers whether the list stopped the build.
bool Build(const std::function<void()>& build)
{
    try {
        build();
    } catch (const VnTruncateException&) {
        return true;
    }
    return false;
}

const VnNumberFormat& Format()
{
    return VnNumberFormat::DefaultNumberFormat();
}


TEST(TruncatingTokenlist, KeepsOneTokenLessThanItsBudget)
{
    Owner owner;
    struct Case
    {
        int budget;
        bool stopped;
        int kept;
        QString text;
    };
    const Case cases[] = {
        {1, true, 0, ""}, {3, true, 2, "1 2"}, {5, true, 4, "1 2 3 4"}, {6, false, 5, "1 2 3 4 5"}, {0, true, 0, ""},
    };
    for (const Case& c : cases) {
        VnTruncatingTokenlist list(&owner, nullptr, 0, Format(), c.budget);
        const bool stopped = Build([&] {
            for (int i = 1; i <= 5; ++i)
                list.AppendInteger(i == 1 ? VnTokenRef::Null : VnTokenRef::One, i);
        });
        EXPECT_EQ(stopped, c.stopped) << c.budget;
        EXPECT_EQ(list.Count(), c.kept) << c.budget;
        EXPECT_EQ(list.Text(), c.text) << c.budget;
    }
}

TEST(TruncatingTokenlist, EndTokensPassAndResetLimitLiftsTheBudget)
{
    Owner owner;
    VnTruncatingTokenlist list(&owner, nullptr, 0x80000, Format(), 2);
    EXPECT_TRUE(list.OmitType());
    list.AppendInteger(VnTokenRef::Null, 1);
    EXPECT_TRUE(Build([&] { list.AppendInteger(VnTokenRef::One, 2); }));
    // An end item still reaches the list at the depth operation.
    list.AppendAtDepth(VnTokenRef(VnToken::LineFeed, VnToken::EmptyRecord()));
    EXPECT_EQ(list.Count(), 2);
    list.ResetLimit();
    EXPECT_FALSE(Build([&] {
        for (int i = 0; i < 1000; ++i)
            list.AppendInteger(VnTokenRef::One, i);
    }));
    EXPECT_EQ(list.Count(), 1002);
    // A budget that went far below zero keeps refusing without wrapping around.
    VnTruncatingTokenlist refusing(&owner, nullptr, 0, Format(), -2147483647 - 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Build([&] { refusing.AppendInteger(VnTokenRef::Null, i); }));
    EXPECT_EQ(refusing.Count(), 0);
    EXPECT_FALSE(VnTruncatingTokenlist(&owner, nullptr, 0, Format(), 1).OmitType());
}

// Appends texts as tokens; a text starting with "\n" starts a line.
void AppendWords(VnTokenlist& list, const QStringList& words)
{
    for (const QString& word : words) {
        const bool line = word.startsWith(QLatin1Char('\n'));
        list.AppendText(line ? VnToken::LineFeed : VnToken::NoSpace, line ? word.mid(1) : word);
    }
}

TEST(ClippingTokenlist, LinesCutToTheWidth)
{
    Owner owner;
    struct Case
    {
        const char* name;
        int width;
        int lines;
        QStringList words;
        QStringList suffix;
        QString text;
        bool stopped;
    };
    const std::vector<Case> cases = {
        {"one line of room refuses the first line break", 20, 1, {"ab", "cd", "\nef"}, {}, "abcd\u2026", true},
        {"a token that fills the width is cut", 5, 3, {"abcde"}, {}, "abcd\u2026", false},
        {"a shorter token is kept", 5, 3, {"abcd"}, {}, "abcd", false},
        {"tokens after a clipped one on its line are skipped", 5, 3, {"abc", "def", "g", "\nxy"}, {},
         "abc\u2026\nxy", false},
        {"every accepted line is written", 10, 3, {"a", "\nb", "\nc"}, {}, "a\nb\nc", false},
        {"the third line is refused", 10, 2, {"a", "\nb", "\nc"}, {}, "a\nb\u2026", true},
        {"a zero width writes an ellipsis per line", 0, 3, {"abc", "\ndef"}, {}, "\u2026\n\u2026", false},
        {"the suffix fits within the width on a single line", 8, 1, {"abcdefgh"}, {" kg"}, "abcd\u2026 kg", false},
        {"the suffix is written after the lines", 10, 3, {"ab", "\ncd"}, {" kg"}, "ab\ncd kg", false},
        {"a suffix wider than the width leaves no room", 2, 1, {"abc"}, {" kg"}, "\u2026 kg", false},
    };
    for (const Case& c : cases) {
        VnClippingTokenlist list(&owner, nullptr, 0, Format(), c.width, c.lines);
        const bool stopped = Build([&] {
            AppendWords(list, c.words);
            if (!c.suffix.isEmpty()) {
                list.ResetLimit();
                list.MarkSuffix();
                AppendWords(list, c.suffix);
            }
        });
        EXPECT_EQ(stopped, c.stopped) << c.name;
        EXPECT_EQ(list.WriteText(), c.text) << c.name;
    }
}

TEST(ClippingTokenlist, TrailingLineFeedsAndClearing)
{
    Owner owner;
    VnClippingTokenlist list(&owner, nullptr, 0, Format(), 10, 3);
    list.AppendText(VnTokenRef::Null, QStringLiteral("a"));
    list.Append(VnTokenRef(VnToken::LineFeed * 3, VnToken::EmptyRecord()));
    EXPECT_EQ(list.WriteText(), QStringLiteral("a"));

    EXPECT_EQ(list.MarkSuffix(), 2);
    EXPECT_TRUE(Build([&] {
        list.AppendText(VnToken::LineFeed, QStringLiteral("b"));
        list.AppendText(VnToken::LineFeed, QStringLiteral("c"));
        list.AppendText(VnToken::LineFeed, QStringLiteral("d"));
    }));
    EXPECT_EQ(list.ClipIndex(), 4);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.LineBreaks(), 0);
    EXPECT_EQ(list.ClipIndex(), -1);
    EXPECT_EQ(list.SuffixIndex(), -1);
    AppendWords(list, {QStringLiteral("x"), QStringLiteral("\ny"), QStringLiteral("\nz")});
    EXPECT_EQ(list.WriteText(), QStringLiteral("x\ny\nz"));
}

}  // namespace truncating_tests
