#include "VnTestSupport.h"

#include "VnNamedObject.h"
#include "objects/VnNameForms.h"
#include "objects/VnNameStyles.h"
#include "values/VnCode32.h"

#include <gtest/gtest.h>

#include <QVariantList>

namespace {

TEST(NameTexts, NameForms)
{
    EXPECT_EQ(VnNamedObject::NameForm(true, false), 0);
    EXPECT_EQ(VnNamedObject::NameForm(false, false), 1);
    EXPECT_EQ(VnNamedObject::NameForm(true, true), 2);
    EXPECT_EQ(VnNamedObject::NameForm(false, true), 3);
}

TEST(NameTexts, LogicalCodes)
{
    const struct {
        int32_t selector;
        int code;
    } cases[] = {{VnCode32::Empty, 3}, {0, 0}, {1, 1}, {2, 2}, {-1, 2}, {VnCode32::Error, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(Vn::Kernel::LogicalCode(c.selector), c.code) << c.selector;
    const int32_t logicals[] = {0, 1, VnCode32::Error, VnCode32::Empty};
    for (int code = 0; code < 4; ++code) {
        EXPECT_EQ(Vn::Kernel::LogicalFromCode(code), logicals[code]);
        EXPECT_EQ(Vn::Kernel::LogicalCode(logicals[code]), code);
    }
    EXPECT_EQ(VnNamedObject::EquationNameStyle(), 0x40222u);
    EXPECT_EQ(Vn::Kernel::TextNameStyle2(), 0x222u);
}

TEST(NameTexts, NameStyleWordsAreFixedAtFirstUse)
{
    // Nothing else in this program asks for the words, so the selector set here is the one
    // they are made from.
    Vn::Kernel::SetLocaleSelector(VnCode32::Empty);
    EXPECT_EQ(Vn::Kernel::NameStylePlain(), 0x300u);
    EXPECT_EQ(Vn::Kernel::TextNameStyle(), 0x322u);
    EXPECT_EQ(Vn::Kernel::NameStyleWide(), 0x20300u);
    EXPECT_EQ(Vn::Kernel::NameStyleTable(), 0x200300u);

    Vn::Kernel::SetLocaleSelector(1);
    EXPECT_EQ(Vn::Kernel::LocaleSelector(), 1);
    EXPECT_EQ(Vn::Kernel::NameStylePlain(), 0x300u);
    EXPECT_EQ(Vn::Kernel::TextNameStyle(), 0x322u);
    EXPECT_EQ(Vn::Kernel::NameStyleWide(), 0x20300u);
    EXPECT_EQ(Vn::Kernel::NameStyleTable(), 0x200300u);
    Vn::Kernel::SetLocaleSelector(0);
}

TEST(NameTexts, NameListFromValue)
{
    const QVariantList value{
        QVariantList{0, QStringLiteral("en_GB"), QStringLiteral("Sales")},
        QVariantList{3, QStringLiteral("en_GB"), QStringLiteral("sls")},
        QVariantList{1, QString(), QStringLiteral("S")},
        QVariantList{0, QStringLiteral("qq_ZZ"), QStringLiteral("Qales")},
        QVariantList{0, QStringLiteral("de")},  // not a name: skipped
        QStringLiteral("stray"),
    };
    const VnNameList names = VnNamedObject::NameListFromValue(value);
    ASSERT_EQ(names.size(), 4);
    const struct {
        int form;
        const char* locale;
        const char* text;
    } expected[] = {{0, "en_GB", "Sales"}, {3, "en_GB", "sls"}, {1, "", "S"}, {0, "qq_ZZ", "Qales"}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(names[i].Form(), expected[i].form) << i;
        EXPECT_EQ(names[i].Locale(), VnNamedObject::LocaleByName(QLatin1String(expected[i].locale))) << i;
        EXPECT_EQ(names[i].Text(), QLatin1String(expected[i].text)) << i;
    }
    // An unknown locale name still gets a locale object of its own, found by that name.
    EXPECT_NE(names[3].Locale(), nullptr);
    EXPECT_EQ(VnNamedObject::LocaleName(names[3].Locale()), QStringLiteral("qq_ZZ"));
    EXPECT_TRUE(VnNamedObject::NameListFromValue(QVariant()).isEmpty());
}

TEST(NameTexts, NameFormsRecords)
{
    const VnLocaleInfo* english = VnNamedObject::LocaleByName(QStringLiteral("en_GB"));
    const VnLocaleInfo* german = VnNamedObject::LocaleByName(QStringLiteral("de_DE"));
    VnNameForms first(english);
    first.SetForm(0, QStringLiteral("Sales"));
    first.SetForm(3, QStringLiteral("sls"));
    VnNameForms second(german);
    second.SetForm(1, QStringLiteral("Ums"));
    second.SetForm(4, QStringLiteral("variable 1"));

    const VnNameList entries = VnNameForms::Expand({first, second});
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries[0].Form(), 0);
    EXPECT_EQ(entries[1].Form(), 3);
    EXPECT_EQ(entries[1].Text(), QStringLiteral("sls"));
    EXPECT_EQ(entries[2].Locale(), german);
    EXPECT_EQ(entries[2].Form(), 1);
    EXPECT_EQ(entries[3].Text(), QStringLiteral("variable 1"));

    const VnNameEntry record = first.NameOfForm(3);
    EXPECT_EQ(record.Locale(), english);
    EXPECT_EQ(record.Text(), QStringLiteral("sls"));

    // Same locale: collation of the joined texts; other locales: by language name.
    VnNameForms apple(english);
    apple.SetForm(0, QStringLiteral("apple"));
    VnNameForms banana(english);
    banana.SetForm(0, QStringLiteral("Banana"));
    EXPECT_TRUE(apple < banana);
    EXPECT_FALSE(banana < apple);
    EXPECT_TRUE(first < second);  // English before German
    EXPECT_FALSE(second < first);

    banana.Clear(german);
    EXPECT_EQ(banana.Locale(), german);
    EXPECT_EQ(banana.Form(0), QString());
}

}  // namespace
