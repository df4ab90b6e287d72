#include "VnFormatTestSupport.h"

#include <gtest/gtest.h>

using namespace VnFormatTest;
using ValueFormat = VF::ValueFormat;

namespace {

class FormatCollectionTest : public ::testing::Test
{
protected:
    VnLocaleInfo mLocale{QLocale(QLocale::English, QLocale::UnitedKingdom)};
    VF mCollection{&mLocale, false, false};
    VnPtr<VnType> mSeconds = SecondsType();
};

TEST_F(FormatCollectionTest, TextsOfOneShapeShareAValueFormat)
{
    struct Case
    {
        const char* first;
        const char* second;
        bool shared;
        int samples;  // samples of the first text's value format
    };
    const Case cases[] = {
        {"17.05.2024", "03.11.1999", true, 2},
        {"17.05.2024", "17. 05.2024", false, 1},
        {"17.05.2024", "  17.05.2024 ", true, 1},  // the same sample after trimming
        {"May 2024", "June 1999", true, 2},
        {"12,5", "12.5", false, 1},
        {"17 05 2024", "17  05 2024", false, 1},  // blanks after a token belong to the shape
    };
    for (const Case& c : cases) {
        VF collection(&mLocale, false, false);
        const VnPtr<ValueFormat> first = collection.ValueFormatFor(nullptr, c.first, mSeconds.get());
        const VnPtr<ValueFormat> second = collection.ValueFormatFor(nullptr, c.second, mSeconds.get());
        EXPECT_EQ(first == second, c.shared) << c.first << " / " << c.second;
        EXPECT_EQ(collection.Formats().size(), c.shared ? 1 : 2) << c.first;
        EXPECT_EQ(first->Samples().size(), c.samples) << c.first;
    }
}

TEST_F(FormatCollectionTest, MergedSampleMakesTheFormatUndetermined)
{
    const VnPtr<ValueFormat> format = mCollection.ValueFormatFor(nullptr, "17.05.2024", mSeconds.get());
    format->Determine(nullptr);
    EXPECT_TRUE(format->IsDetermined());
    mCollection.ValueFormatFor(nullptr, "17.05.2024", mSeconds.get());
    EXPECT_TRUE(format->IsDetermined()) << "a known sample changes nothing";
    mCollection.ValueFormatFor(nullptr, "03.11.1999", mSeconds.get());
    EXPECT_FALSE(format->IsDetermined());
    // The merged sample's tokens point at the stored format's parts.
    for (const VnPtr<ValueFormat::Sample>& sample : format->Samples()) {
        for (int i = 0; i < sample->Tokens().size(); ++i)
            EXPECT_EQ(sample->Tokens().at(i)->OwnerPart(), format->Parts().at(i).get());
    }
}

TEST_F(FormatCollectionTest, OnlyMixedAndPointTypesAreEnabled)
{
    struct Case
    {
        const char* name;
        VnPtr<VnType> type;
        bool enabled;
        int32_t baseUnit;
    };
    const VnConstPtr<VnUnit> plainSeconds(new VnUnit({{1, VnConstPtr<VnBaseUnit>(VnBaseUnit::Second())}}));
    const Case cases[] = {
        {"mixed", VnMixedType::Instance(), true, -1},
        {"seconds", SecondsType(), true, -7},
        {"months", MonthsType(), true, -2},
        {"plain real", VnRealType::Instance(), false, -1},
        {"duration in seconds",
         VnRealType::Create(plainSeconds.get(), VnReal::MinusInfinity(), nullptr, VnInteger(VnInteger::PlusInfinity),
                            0),
         false, -7},
    };
    for (const Case& c : cases) {
        const VnPtr<ValueFormat> format = mCollection.ValueFormatFor(nullptr, "17.05.2024", c.type.get());
        EXPECT_EQ(format->IsEnabled(), c.enabled) << c.name;
        EXPECT_EQ(format->BaseUnit(), c.baseUnit) << c.name;
        EXPECT_EQ(format->PartCount(), c.enabled ? 5 : 0) << c.name;
        EXPECT_EQ(format->Samples().size(), c.enabled ? 1 : 0) << c.name;
    }
    EXPECT_EQ(UserError([&] { mCollection.ReadValue(nullptr, "17.05.2024", VnRealType::Instance()); }),
              QStringLiteral("No formats match values."));
}

TEST_F(FormatCollectionTest, TokenizerSplitsWordsDigitsAndSeparators)
{
    struct Token
    {
        int kind;
        int start;
        int length;
        int blanks;
        int value;
    };
    struct Case
    {
        const char* text;
        std::vector<Token> tokens;
    };
    const int W = ValueFormat::WordPart;
    const int D = ValueFormat::DigitPart;
    const int S = ValueFormat::SeparatorPart;
    const Case cases[] = {
        {"17. 05.2024", {{D, 0, 2, 0, 17}, {S, 2, 1, 1, -1}, {D, 4, 2, 0, 5}, {S, 6, 1, 0, -1}, {D, 7, 4, 0, 2024}}},
        {"Mon 3 May", {{W, 0, 3, 1, 2}, {D, 4, 1, 1, 3}, {W, 6, 3, 0, 13}}},
        {"10 :- 30", {{D, 0, 2, 1, 10}, {S, 3, 2, 1, -1}, {D, 6, 2, 0, 30}}},
        // A number character that is no digit is a separator of its own.
        {"2024\u00B205", {{D, 0, 4, 0, 2024}, {S, 4, 1, 0, -1}, {D, 5, 2, 0, 5}}},
        // Long digit runs stop at the largest ordinary 32-bit value.
        {"99999999999999999999", {{D, 0, 20, 0, 2147483645}}},
        {"2147483645", {{D, 0, 10, 0, 2147483645}}},
        {"2147483644", {{D, 0, 10, 0, 2147483644}}},
    };
    for (const Case& c : cases) {
        const VnPtr<ValueFormat> format =
            mCollection.ValueFormatFor(nullptr, QString::fromUtf8(c.text), VnMixedType::Instance());
        const ValueFormat::Sample& sample = *format->Samples().first();
        ASSERT_EQ(sample.Tokens().size(), int(c.tokens.size())) << c.text;
        for (int i = 0; i < sample.Tokens().size(); ++i) {
            const ValueFormat::Token& token = *sample.Tokens().at(i);
            const Token& expected = c.tokens.at(i);
            EXPECT_EQ(token.OwnerPart()->Kind(), expected.kind) << c.text << " token " << i;
            EXPECT_EQ(token.Start(), expected.start) << c.text << " token " << i;
            EXPECT_EQ(token.Length(), expected.length) << c.text << " token " << i;
            EXPECT_EQ(token.TrailingBlanks(), expected.blanks) << c.text << " token " << i;
            EXPECT_EQ(token.Value(), expected.value) << c.text << " token " << i;
        }
    }
}

TEST_F(FormatCollectionTest, PartStatisticsCoverAllSamples)
{
    const VnPtr<ValueFormat> format = mCollection.ValueFormatFor(nullptr, "17.05.2024", mSeconds.get());
    mCollection.ValueFormatFor(nullptr, "3.11.1999", mSeconds.get());
    const ValueFormat::Statistics day = format->PartStatistics(0);
    EXPECT_EQ(day.Kind, ValueFormat::DigitPart);
    EXPECT_EQ(day.Value.Min, 3);
    EXPECT_EQ(day.Value.Max, 17);
    EXPECT_EQ(day.Length.Min, 1);
    EXPECT_EQ(day.Length.Max, 2);
    EXPECT_EQ(day.WordClass.Min, 21);
    EXPECT_EQ(day.WordClass.Max, -1);
    const ValueFormat::Statistics dot = format->PartStatistics(1);
    EXPECT_EQ(dot.Kind, ValueFormat::SeparatorPart);
    EXPECT_EQ(dot.Value.Min, -1);
    EXPECT_EQ(dot.Value.Max, -1);
    EXPECT_EQ(format->PartText(1, true), QStringLiteral("."));
}

TEST(FormatWordClasses, MonthAndWeekdayNamesOfTheLocaleAndInEnglish)
{
    struct Case
    {
        QLocale::Language language;
        const char* word;
        int wordClass;
    };
    const Case cases[] = {
        {QLocale::English, "Jan", 9},       {QLocale::English, "january", 9}, {QLocale::English, "DECEMBER", 20},
        {QLocale::English, "Mon", 2},       {QLocale::English, "sunday", 8},  {QLocale::English, "Mai", -1},
        {QLocale::English, "T", -1},        {QLocale::German, "Mai", 13},     {QLocale::German, "Dezember", 20},
        {QLocale::German, "Montag", 2},     {QLocale::German, "january", 9},  {QLocale::German, "Sun", 8},
        {QLocale::French, "févr", 10},      {QLocale::French, "lundi", 2},
    };
    for (const Case& c : cases) {
        const VnLocaleInfo locale{QLocale(c.language)};
        const VF collection(&locale, false, false);
        EXPECT_EQ(collection.WordClass(nullptr, QString::fromUtf8(c.word)), c.wordClass)
            << c.word << " in " << QLocale::languageToString(c.language).toStdString();
    }
}

TEST(FormatLocaleInfo, ShortDateOrderAndDecimalSeparator)
{
    struct Case
    {
        QLocale locale;
        int order;
        QChar decimal;
    };
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedKingdom), VnLocaleInfo::DayMonthYear, '.'},
        {QLocale(QLocale::English, QLocale::UnitedStates), VnLocaleInfo::MonthDayYear, '.'},
        {QLocale(QLocale::German, QLocale::Germany), VnLocaleInfo::DayMonthYear, ','},
        {QLocale(QLocale::Chinese, QLocale::China), VnLocaleInfo::YearMonthDay, '.'},
    };
    for (const Case& c : cases) {
        const VnLocaleInfo info(c.locale);
        EXPECT_EQ(info.ShortDateOrder(), c.order) << c.locale.name().toStdString();
        EXPECT_EQ(info.DecimalSeparator(), c.decimal) << c.locale.name().toStdString();
    }
}

TEST(FormatFieldKinds, KindsAreWrittenAsCodeSequences)
{
    EXPECT_EQ(VF::FieldKindCode(VF::Sign), QString(QChar(1)));
    EXPECT_EQ(VF::FieldKindCode(VF::Integer), QString(QChar(3)));
    EXPECT_EQ(VF::FieldKindCode(VF::ZoneMinute2), QString(QChar(24)));
    EXPECT_EQ(VF::FieldKindCode(VF::YearMonthDay), Format("{year4}{month2}{day2}"));
    EXPECT_EQ(VF::FieldKindCode(VF::WeekWeekday), Format("{week2}{weekday1}"));
    EXPECT_EQ(VF::FieldKindCode(VF::HourMinuteSecond), Format("{hour2}{minute2}{second2}"));
    EXPECT_EQ(VF::FieldKindCode(VF::ZoneSign), QStringLiteral("?"));
    EXPECT_EQ(VF::FieldKindCode(VF::Literal), QStringLiteral("?"));
}

TEST_F(FormatCollectionTest, EnumeratedFormatsTakeEachKindOncePerAssignment)
{
    const VnPtr<ValueFormat> format = mCollection.ValueFormatFor(nullptr, "03.04.2024 x", mSeconds.get());
    format->AllowKind(0, VF::Day);
    format->AllowKind(0, VF::Month);
    format->AllowKind(2, VF::Month);
    format->AllowKind(2, VF::Day);
    format->AllowKind(4, VF::Month);  // taken by an earlier part in every assignment: a literal
    EXPECT_EQ(format->EnumerateFormats(),
              QStringList({Format("{month}.{day}.2024 x"), Format("{day}.{month}.2024 x")}));

    format->ClearDigitKinds();
    EXPECT_EQ(format->DigitKinds(), QVector<uint32_t>({0, 0, 0}));
    EXPECT_EQ(format->EnumerateFormats(), QStringList({QStringLiteral("03.04.2024 x")}));
}

TEST_F(FormatCollectionTest, SignReachesTheFormatOnlyBeforeANumberOrAYear)
{
    const VnPtr<ValueFormat> format = mCollection.ValueFormatFor(nullptr, "-12,5", VnMixedType::Instance());
    format->AllowKind(0, VF::Sign);
    format->AllowKind(1, VF::Integer);
    format->AllowKind(3, VF::Decimals);
    EXPECT_EQ(format->EnumerateFormats(), QStringList({Format("{sign}-{number},{decimals}")}));
    format->ClearDigitKinds();
    format->AllowKind(1, VF::Month);
    format->AllowKind(3, VF::Year);
    EXPECT_EQ(format->EnumerateFormats(), QStringList({Format("-{month},{year}")}));
}

}  // namespace
