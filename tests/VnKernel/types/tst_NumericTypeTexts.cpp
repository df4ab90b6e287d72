#include "formats/VnLocaleInfo.h"
#include "formats/VnNumberFormat.h"
#include "model/VnModel.h"
#include "tokens/VnTokenlist.h"
#include "types/VnIntegerType.h"
#include "types/VnRealType.h"
#include "units/VnBaseUnit.h"
#include "units/VnUnit.h"
#include "values/VnCalendarMath.h"

#include "VnTestSupport.h"
#include "VnTypeTestSupport.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <limits>

namespace {

VnConstPtr<VnUnit> PointOf(const VnBaseUnit* base)
{
    return new VnUnit(VnUnit::BaseTerms{{1, VnConstPtr<VnBaseUnit>(base)}}, 1.0, 0.0, VnUnit::Point);
}

double DayTime(int year, int month, int day)
{
    return VnCalendarMath::MakeTime(year, month - 1, day, 0, 0, 0.0);
}

// English (UK) texts whatever the test machine's locale.
class NumericTypeTexts : public ::testing::Test
{
protected:
    VnType::DisplayContext Context(const VnNumberFormat* format = nullptr, const VnModel* model = nullptr) const
    {
        VnType::DisplayContext context;
        context.locale = &mLocale;
        context.format = format;
        context.model = model;
        return context;
    }

    static VnNumberFormat WithFlags(uint32_t set, uint32_t clear)
    {
        VnNumberFormat format = VnNumberFormat::DefaultNumberFormat();
        format.flags = (format.flags | set) & ~clear;
        return format;
    }

    VnLocaleInfo mLocale{QLocale(QLocale::English, QLocale::UnitedKingdom)};
};

}  // namespace

TEST_F(NumericTypeTexts, YearTexts)
{
    const VnNumberFormat twoDigits = WithFlags(VnNumberFormat::ShrtYr, 0);
    const VnNumberFormat fourDigits = WithFlags(0, VnNumberFormat::ShrtYr);
    EXPECT_EQ(mLocale.YearText(2021, twoDigits), "21");
    EXPECT_EQ(mLocale.YearText(2005, twoDigits), "05");
    EXPECT_EQ(mLocale.YearText(2021, fourDigits), "2021");
    EXPECT_EQ(mLocale.YearText(5, fourDigits), "0005");
    EXPECT_EQ(mLocale.YearText(12345, fourDigits), "12345");
}

TEST_F(NumericTypeTexts, NumberTextsOfTheLabels)
{
    const VnNumberFormat& standard = VnNumberFormat::DefaultNumberFormat();
    struct Case
    {
        double value;
        const char* text;
    };
    const Case reals[] = {
        {1234.5, "1,234.50"}, {0.5, "0.50"},       {-3.0, "-3.00"},        {0.0, "0.00"},
        {1e20, "1.00e+20"},   {1e-20, "1.00e-20"}, {kInf, "+?"},           {-kInf, "-?"},
        {VnReal::Error(), "?"}, {VnReal::Empty(), ""}, {1234567.0, "1,234,567.00"},
    };
    for (const Case& c : reals)
        EXPECT_EQ(mLocale.FormatReal(c.value, standard), c.text) << c.text;

    VnNumberFormat exponential = standard;
    exponential.MinSig = 3;
    exponential.flags = (exponential.flags & ~VnNumberFormat::FormMask) | 0x20;
    EXPECT_EQ(mLocale.FormatReal(0.000123, exponential), "1.23e-4");

    EXPECT_EQ(mLocale.FormatInteger(1234567, standard), "1234567");
    EXPECT_EQ(mLocale.FormatInteger(VnInteger(int32_t(0x80000000)), standard), "?");
    EXPECT_EQ(mLocale.FormatInteger(VnInteger(), standard), "");
    VnNumberFormat parentheses = standard;
    parentheses.flags = (parentheses.flags & ~(VnNumberFormat::SignForMask | VnNumberFormat::UseReg)) |
                        VnNumberFormat::UseCust | VnNumberFormat::SignSp | VnNumberFormat::IntDigGrp;
    EXPECT_EQ(mLocale.FormatInteger(-5, parentheses), "( 5 )");
    EXPECT_EQ(mLocale.FormatInteger(1234567, parentheses), "1,234,567");
    EXPECT_EQ(mLocale.QuarterName(4), "?");
    EXPECT_EQ(mLocale.BuiltInNameText(21), "to");
}

TEST_F(NumericTypeTexts, IntegerNamesAndLabels)
{
    const VnPtr<VnIntegerType> fixpoints(new VnIntegerType(3, 2, 4));  // 3 5 7 9
    const VnPtr<VnIntegerType> intervals(new VnIntegerType(0, 20, 5, VnType::Intervals));
    const VnPtr<VnIntegerType> unitIntervals(new VnIntegerType(1, 5, 1, VnType::Intervals));
    const auto context = Context();
    EXPECT_EQ(fixpoints->ElementName(0, context), "3");
    EXPECT_EQ(fixpoints->ElementName(3, context), "9");
    EXPECT_EQ(intervals->ElementName(1, context), "5");
    // An interval ends one below the next point; a one-wide interval is a single number.
    EXPECT_EQ(intervals->ElementLabel(0, context), "0 to 4");
    EXPECT_EQ(intervals->ElementLabel(3, context), "15 to 19");
    EXPECT_EQ(unitIntervals->ElementLabel(2, context), "3");
    EXPECT_EQ(intervals->ElementNameOrLabel(1, context, 0), "5 to 9");

    // Specials have their own texts; empty and zero do not differ.
    EXPECT_EQ(intervals->ValueText(VnInteger(7), VnInteger(VnInteger::PlusInfinity), context), "7 to +?");
    EXPECT_EQ(intervals->ValueText(VnInteger(), VnInteger(0), context), "");
    EXPECT_EQ(intervals->ValueText(VnIntegerType::ZeroValue(), VnValue(), context), "0");
    EXPECT_EQ(intervals->ValueText(VnInteger(-12), context), "-12");
}

TEST_F(NumericTypeTexts, RealGeneralLabels)
{
    const auto five = Plain(5.0);
    const VnPtr<VnRealType> intervals(new VnRealType(VnUnit::One(), 0.0, five.get(), 3, VnType::Intervals));
    const auto context = Context();
    EXPECT_EQ(intervals->ElementName(1, context), "5.00");
    EXPECT_EQ(intervals->ElementLabel(0, context), "0.00 to 5.00");
    EXPECT_EQ(intervals->ElementLabel(1, context), "5.00 to 10.00");
    EXPECT_EQ(intervals->ValueText(VnReal(2.5), VnReal(2.5), context, false), "2.50");
    // The short form leaves the end out.
    EXPECT_EQ(intervals->ValueText(VnReal(0.0), VnReal(5.0), context, true), "0.00 to");
    EXPECT_EQ(intervals->ValueText(VnReal(1.0), VnReal(kInf), context, false), "1.00 to +?");
    EXPECT_EQ(intervals->ValueText(VnRealType::OneValue(), VnValue(), context, false), "1.00 to ");
}

TEST_F(NumericTypeTexts, RealLabelsFollowTheModelSettings)
{
    const auto one = Plain(1.0);
    const VnPtr<VnRealType> type(new VnRealType(VnUnit::One(), 0.0, one.get(), 10, VnType::Intervals));
    struct Case
    {
        int wholeNumber;
        int other;
        double a;
        double b;
        const char* text;
    };
    const Case cases[] = {
        {1, 0, 5.0, 6.0, "5.00+"},        {2, 0, 5.0, 6.0, "6.00."},
        {0, 0, 5.0, 6.0, "5.00 to 6.00"}, {2, 1, 5.5, 6.5, "5.50+"},
        {1, 2, 5.0, 7.0, "5.00 to 7.00"}, {1, 0, -1.0, 0.0, "-1.00 to 0.00"},
    };
    for (const Case& c : cases) {
        VnModel model;
        model.SetIntervalLabelSettings(c.wholeNumber, c.other);
        EXPECT_EQ(type->ValueText(VnReal(c.a), VnReal(c.b), Context(nullptr, &model), false), c.text)
            << c.wholeNumber << " " << c.other << " " << c.a;
    }
}

TEST_F(NumericTypeTexts, CalendarPeriodLabels)
{
    const auto seconds = PointOf(VnBaseUnit::Second());
    const auto day = Plain(86400.0);
    const VnPtr<VnRealType> dates(new VnRealType(seconds.get(), DayTime(2020, 1, 1), day.get(), 10, VnType::Intervals));
    const VnNumberFormat withYear = WithFlags(VnNumberFormat::UseSpec | VnNumberFormat::InclYr, VnNumberFormat::UseLongName);
    const VnNumberFormat noYear = WithFlags(VnNumberFormat::UseSpec, VnNumberFormat::InclYr | VnNumberFormat::UseLongName);
    const VnNumberFormat longNames = WithFlags(VnNumberFormat::UseSpec | VnNumberFormat::UseLongName, VnNumberFormat::InclYr);
    const VnNumberFormat numbers = WithFlags(VnNumberFormat::UseSpec | VnNumberFormat::MnthAsNum, VnNumberFormat::InclYr);
    struct Case
    {
        double a;
        double b;
        const VnNumberFormat* format;
        const char* text;
    };
    const Case cases[] = {
        {DayTime(2020, 1, 1), DayTime(2020, 2, 1), &withYear, "Jan 2020"},
        {DayTime(2020, 1, 1), DayTime(2020, 2, 1), &noYear, "Jan"},
        {DayTime(2020, 1, 1), DayTime(2020, 2, 1), &longNames, "January"},
        {DayTime(2020, 1, 1), DayTime(2020, 2, 1), &numbers, "1"},
        {DayTime(2020, 12, 1), DayTime(2021, 1, 1), &withYear, "Dec 2020"},
        {DayTime(2020, 4, 1), DayTime(2020, 7, 1), &withYear, "Q2 2020"},
        {DayTime(2020, 4, 1), DayTime(2020, 7, 1), &noYear, "Q2"},
        {DayTime(2020, 1, 1), DayTime(2020, 7, 1), &noYear, "Q1-Q2"},
        {DayTime(2020, 1, 1), DayTime(2020, 10, 1), &withYear, "Q1-Q3 2020"},
        {DayTime(2020, 2, 1), DayTime(2020, 5, 1), &withYear, "Feb-Apr 2020"},
        {DayTime(2020, 1, 1), DayTime(2020, 4, 1), &noYear, "Q1"},
        {DayTime(2020, 1, 1), DayTime(2021, 1, 1), &withYear, "2020"},
        {DayTime(2020, 1, 1), DayTime(2022, 1, 1), &withYear, "2020-2021"},
        {DayTime(2020, 11, 1), DayTime(2021, 2, 1), &noYear, "Nov 2020-Jan 2021"},
        {DayTime(2020, 3, 3), DayTime(2020, 3, 6), &withYear, "3-5 Mar 2020"},
        {DayTime(2020, 3, 3), DayTime(2020, 3, 6), &noYear, "3-5 Mar 2020"},
        {DayTime(2020, 3, 3), DayTime(2020, 3, 4), &withYear, "3 Mar 2020"},
        {DayTime(2020, 3, 30), DayTime(2020, 4, 3), &withYear, "30 Mar-2 Apr 2020"},
        {DayTime(2020, 3, 30), DayTime(2020, 4, 3), &noYear, "30 Mar-2 Apr"},
        {DayTime(2020, 12, 30), DayTime(2021, 1, 3), &withYear, "30 Dec 2020 to 2 Jan 2021"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dates->ValueText(VnReal(c.a), VnReal(c.b), Context(c.format), false), c.text) << c.text;

    // A month step over month points labels its elements by month.
    const auto months = PointOf(VnBaseUnit::Month());
    const auto month = Plain(1.0);
    const VnPtr<VnRealType> monthly(new VnRealType(months.get(), 240.0, month.get(), 13, VnType::Intervals));
    EXPECT_EQ(monthly->ElementLabel(0, Context(&withYear)), "Jan 2020");
    EXPECT_EQ(monthly->ElementLabel(11, Context(&withYear)), "Dec 2020");

    // Times of day within the period, or no calendar form asked for: the general labels.
    const double noon = DayTime(2020, 1, 1) + 43200.0;
    EXPECT_EQ(dates->ValueText(VnReal(noon), VnReal(noon), Context(&withYear), false), "1 Jan 2020");
    const VnNumberFormat plain = WithFlags(0, VnNumberFormat::UseSpec);
    EXPECT_EQ(dates->ValueText(VnReal(0.0), VnReal(86400.0), Context(&plain), false), "0.00 to 86,400.00");
}

TEST_F(NumericTypeTexts, ModelMode)
{
    const auto one = Plain(1.0);
    const auto half = Plain(0.5);
    const VnPtr<VnRealType> wholeSteps(new VnRealType(VnUnit::One(), 5.0, one.get(), 10, VnType::Intervals));
    const VnPtr<VnRealType> halfSteps(new VnRealType(VnUnit::One(), 5.0, half.get(), 10, VnType::Intervals));
    const VnPtr<VnRealType> fractionalStart(new VnRealType(VnUnit::One(), 0.5, one.get(), 10, VnType::Intervals));
    const VnPtr<VnRealType> negativeStart(new VnRealType(VnUnit::One(), -3.0, one.get(), 10, VnType::Intervals));
    const VnPtr<VnRealType> fixpoints(new VnRealType(VnUnit::One(), 5.0, one.get(), 10, VnType::Fixpoints));
    VnModel model;
    model.SetIntervalLabelSettings(1, 2);
    EXPECT_EQ(fixpoints->ModelMode(&model), 3);
    EXPECT_EQ(wholeSteps->ModelMode(&model), 1);
    EXPECT_EQ(halfSteps->ModelMode(&model), 2);
    EXPECT_EQ(fractionalStart->ModelMode(&model), 2);
    EXPECT_EQ(negativeStart->ModelMode(&model), 2);
    model.SetIntervalLabelSettings(2, 2);
    EXPECT_EQ(halfSteps->ModelMode(&model), 2);
    EXPECT_EQ(wholeSteps->ModelMode(nullptr), 0);
}

TEST_F(NumericTypeTexts, IntegerDefinitionTokens)
{
    struct Case
    {
        VnPtr<VnIntegerType> type;
        const char* text;
    };
    const Case cases[] = {
        {new VnIntegerType(1, 1, 10), "1 to 10"},
        {new VnIntegerType(1, 2, 5), "1 to 9 step 2"},
        {new VnIntegerType(1, 9, 2, VnType::LockedStages), "locked stages 1 to 9 step 2"},
        {new VnIntegerType(0, 10, 5, VnType::Intervals), "intervals 0 to 10 step 5"},
        {new VnIntegerType(4, 1, VnInteger::PlusInfinity), "4 to infinity"},
        {new VnIntegerType(VnInteger(), 1, VnInteger::PlusInfinity), "integer"},
    };
    for (const Case& c : cases) {
        VnTokenlist tokens(nullptr);
        c.type->GetTypeTokens(tokens);
        EXPECT_EQ(tokens.Text(), c.text);
    }
    VnTokenlist inline_(nullptr);
    VnIntegerType::Instance()->InlineTokens(inline_);
    EXPECT_EQ(inline_.Text(), "integer");
}

TEST_F(NumericTypeTexts, RealDefinitionTokens)
{
    const auto quarter = Plain(0.25);
    const auto two = Plain(2.0);
    struct Case
    {
        VnPtr<VnRealType> type;
        const char* text;
    };
    const Case cases[] = {
        {new VnRealType(VnUnit::One(), 0.0, quarter.get(), 5, VnType::Fixpoints), "0 to 1 step 0.25"},
        {new VnRealType(VnUnit::One(), 1.0, two.get(), 4, VnType::Fixpoints), "1 to 7 step 2"},
        {new VnRealType(VnUnit::One(), 0.0, kInf, VnUnit::Zero(), VnInteger::PlusInfinity, VnType::Fixpoints),
         "0 to infinity"},
        {new VnRealType(VnUnit::One(), -kInf, kInf, VnUnit::Zero(), VnInteger::PlusInfinity, VnType::Fixpoints),
         "real"},
    };
    for (const Case& c : cases) {
        VnTokenlist tokens(nullptr);
        c.type->GetTypeTokens(tokens);
        EXPECT_EQ(tokens.Text(), c.text);
    }
    // Mode words are written outside plain writing only.
    const VnPtr<VnRealType> stages(new VnRealType(VnUnit::One(), 0.0, quarter.get(), 5, VnType::Stages));
    VnTokenlist plain(nullptr);
    stages->GetTypeTokens(plain);
    EXPECT_EQ(plain.Text(), "0 to 1 step 0.25");
    VnTokenlist equation(nullptr, nullptr, true);
    stages->GetTypeTokens(equation);
    EXPECT_EQ(equation.Text(), "stages 0 to 1 step 0.25");
}
