#include "VnFormatTestSupport.h"

#include <gtest/gtest.h>

using namespace VnFormatTest;
using ValueFormat = VF::ValueFormat;

namespace {

class ValueScanningTest : public ::testing::Test
{
protected:
    // A value format of the type; the format strings under test are passed explicitly.
    VnPtr<ValueFormat> FormatFor(const VnType* type)
    {
        return mCollection.ValueFormatFor(nullptr, "1", type);
    }

    VnLocaleInfo mLocale{QLocale(QLocale::English, QLocale::UnitedKingdom)};
    VF mCollection{&mLocale, false, false};
    VnPtr<VnType> mSeconds = SecondsType();
};

TEST_F(ValueScanningTest, TextsReadAsPointsInTime)
{
    struct Case
    {
        const char* format;
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"{day}.{month}.{year}", "17.05.2024", Time(2024, 5, 17)},
        {"{day}.{month}.{year}", "17.05.2024 xyz", Time(2024, 5, 17)},  // text after the format is ignored
        {"{day}.{month}.{year}", "31.02.2024", Time(2024, 3, 2)},       // runs on into March
        {"{day}.{month}.{year}", "17.05.24", Time(24, 5, 17)},          // years as written
        {"{year4}-W{week2}-{weekday1}", "2024-W01-1", Time(2024, 1, 1)},
        {"{year4}-W{week2}-{weekday1}", "2021-W01-1", Time(2021, 1, 4)},
        {"{year4}-W{week2}-{weekday1}", "2024-W05-3", Time(2024, 1, 31)},
        {"{year4}-W{week2}{weekday1}", "2020-W537", Time(2021, 1, 3)},
        {"{year4}-{doy3}", "2024-032", Time(2024, 2, 1)},
        {"{year4}{doy3}", "2024366", Time(2024, 12, 31)},
        {"{year4}-{month2}-{day2}T{hour2}:{minute2}:{second2}.{fraction}+{zh}:{zm}", "2024-05-17T10:30:15.5+02:00",
         Time(2024, 5, 17, 10, 30, 15.5)},
        {"{year4}{month2}{day2}T{hour2}{minute2}Z", "20240517T1030Z", Time(2024, 5, 17, 10, 30)},
        {"{day} {monthname} {year} {hour}:{minute}", "17 May 2024 10:30", Time(2024, 5, 17, 10, 30)},
        {"{weekday}, {day} {monthname} {year}", "Fri, 17 May 2024", Time(2024, 5, 17)},
        {"{year} {hour}.{fraction}", "2024 10.5", Time(2024, 1, 1, 10, 30)},
        {"{year} {hour}:{minute}.{fraction}", "2024 10:30.25", Time(2024, 1, 1, 10, 30, 15)},
        {"{year}", "2024", Time(2024, 1, 1)},
        {"{sign}-{year}-{month}-{day}", "-44-03-15", VnCalendarMath::MakeTime(-44, 2, 15, 0, 0, 0.0)},
    };
    const VnPtr<ValueFormat> format = FormatFor(mSeconds.get());
    for (const Case& c : cases) {
        const double read = format->RealFromText(nullptr, c.text, Format(c.format));
        EXPECT_DOUBLE_EQ(read, c.expected) << c.format << " on " << c.text;
    }
}

TEST_F(ValueScanningTest, ScanningErrors)
{
    struct Case
    {
        const char* format;
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"{day}.{month}.{year}", "17-05-2024", "Value does not match format."},
        {"{day}.{month}.{year}", "17.05", "Value does not match format."},
        {"{month2}.{year}", "5.2024", "Too few digits"},
        {"{year4}", "202", "Too few digits"},
        {"{day}.{month}.{year}", "17.13.2024", "Value is not point in time."},
        {"{day}.{month}.{year}", "32.12.2024", "Value is not point in time."},
        {"{day}.{month}.{year} {hour}:{minute}", "17.05.2024 24:00", "Value is not point in time."},
        {"{year4}-{month2}-{day2}T{hour2}:{minute2}", "2024-05-17T10:60", "Value is not point in time."},
        {"{hour}:{minute}", "10:30", "Value is not a date."},
        {"", "17.05.2024", "Value is not a date."},
        {"{monthname} {year}", "Mai 2024", "Unknown month Mai"},
        {"{weekday} {year}", "Foo 2024", "Unknown day Foo"},
    };
    const VnPtr<ValueFormat> format = FormatFor(mSeconds.get());
    for (const Case& c : cases) {
        EXPECT_EQ(UserError([&] { format->RealFromText(nullptr, c.text, Format(c.format)); }), QString(c.error))
            << c.format << " on " << c.text;
    }
}

TEST_F(ValueScanningTest, FieldsOfAScan)
{
    const VF::ValueScanner scanner(nullptr, &mCollection, "2024-05-17T10:30:15.25-02:30",
                                   Format("{year4}-{month2}-{day2}T{hour2}:{minute2}:{second2}.{fraction}") +
                                       QChar(ushort(VF::ZoneSignCode)) + Format("-{zh}:{zm}"));
    EXPECT_EQ(scanner.YearField(), 2024);
    EXPECT_EQ(scanner.MonthField(), 5);
    EXPECT_EQ(scanner.DayField(), 17);
    EXPECT_EQ(scanner.HourField(), 10);
    EXPECT_EQ(scanner.MinuteField(), 30);
    EXPECT_EQ(scanner.SecondField(), 15);
    EXPECT_DOUBLE_EQ(scanner.TimeFraction(), 0.25);
    EXPECT_TRUE(scanner.ZoneNegative());
    EXPECT_EQ(scanner.ZoneHours(), 2);
    EXPECT_EQ(scanner.ZoneMinutes(), 30);
    EXPECT_EQ(scanner.IntegerPart(), -1);
    // The zone offset does not shift the clock time written.
    EXPECT_DOUBLE_EQ(scanner.PointInTime(), Time(2024, 5, 17, 10, 30, 15.25));
}

TEST_F(ValueScanningTest, UnknownFieldCodeIsAnInternalError)
{
    const VnPtr<ValueFormat> format = FormatFor(mSeconds.get());
    for (ushort code : {ushort(0), ushort(25), ushort(31)}) {
        EXPECT_THROW(format->RealFromText(nullptr, "2024", QString(QChar(code))), VnSystemException) << code;
    }
}

TEST_F(ValueScanningTest, NumbersReadInTheTypesUnit)
{
    struct Case
    {
        const char* format;
        const char* text;
        double number;
    };
    const Case cases[] = {
        {"{number},{decimals}", "12,5", 12.5},
        {"{number}.{decimals}", "0.125", 0.125},
        {"{number}", "42", 42.0},
        {"{sign}-{number},{decimals}", "-12,5", -12.5},
        {"+{number}", "+7", 7.0},
        // Long digit runs stop at the largest ordinary 32-bit value instead of overflowing.
        {"{number}", "99999999999999999999", 2147483645.0},
        {"{number},{decimals}", "1,99999999999999999999", 2.0},
    };
    // Days counted from a point 10 seconds after 2000-01-01.
    const VnPtr<VnType> days = PointType(VnBaseUnit::Second(), 86400.0, 10.0);
    const VnPtr<ValueFormat> mixed = FormatFor(VnMixedType::Instance());
    const VnPtr<ValueFormat> scaled = FormatFor(days.get());
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(mixed->RealFromText(nullptr, c.text, Format(c.format)), c.number) << c.text;
        EXPECT_DOUBLE_EQ(scaled->RealFromText(nullptr, c.text, Format(c.format)), c.number * 86400.0 + 10.0)
            << c.text;
    }
}

TEST_F(ValueScanningTest, ValuesOfEachSupportedType)
{
    const VnValue mixed = FormatFor(VnMixedType::Instance())->ValueOf(nullptr, " 12,5 ", Format("{number},{decimals}"));
    ASSERT_TRUE(mixed);
    EXPECT_TRUE(mixed->IsMixed());
    EXPECT_DOUBLE_EQ(VnValue::ToReal(VnValue::Unwrapped(mixed)), 12.5);

    const VnValue seconds = FormatFor(mSeconds.get())->ValueOf(nullptr, "17.05.2024", Format("{day}.{month}.{year}"));
    ASSERT_TRUE(seconds);
    EXPECT_EQ(seconds->Type(), mSeconds.get());
    EXPECT_DOUBLE_EQ(VnValue::ToReal(seconds), Time(2024, 5, 17));

    // A month type holds month counts since January 2000.
    const VnPtr<VnType> months = MonthsType();
    const VnValue month = FormatFor(months.get())->ValueOf(nullptr, "05/2024", Format("{month}/{year}"));
    ASSERT_TRUE(month);
    EXPECT_DOUBLE_EQ(VnValue::ToReal(month), 24 * 12 + 4);
    EXPECT_DOUBLE_EQ(FormatFor(months.get())->MonthsFromText(nullptr, "17.05.2024", Format("{day}.{month}.{year}")),
                     VnCalendarMath::MonthsFromTime(Time(2024, 5, 17)));

    EXPECT_EQ(UserError([&] { FormatFor(VnRealType::Instance())->ValueOf(nullptr, "12", Format("{number}")); }),
              QStringLiteral("Unsupported type"));
}

}  // namespace
