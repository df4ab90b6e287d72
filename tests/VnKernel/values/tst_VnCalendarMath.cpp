#include "values/VnCalendarMath.h"
#include "values/VnReal.h"

#include "VnCodeShorthands.h"
#include "VnValueTestTypes.h"
#include "VnTestSupport.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

using CM = VnCalendarMath;

namespace {

// Expected points in time come from QDate's own calendar, not from the code under test.
double Secs(const QDate& date)
{
    return static_cast<double>(date.toJulianDay() - QDate(2000, 1, 1).toJulianDay()) * 86400.0;
}

double Secs(const QDate& date, double timeOfDay)
{
    return Secs(date) + timeOfDay;
}

double Secs(int year, int month, int day, double timeOfDay = 0)
{
    return Secs(QDate(year, month, day)) + timeOfDay;
}

double Hms(int hours, int minutes, double seconds)
{
    return hours * 3600.0 + minutes * 60.0 + seconds;
}

// Special reals match by class (empty, error); numbers within a relative tolerance.
testing::AssertionResult SameReal(double expected, double actual, double tolerance = 1e-12)
{
    bool same;
    if (VnReal::IsEmpty(expected))
        same = VnReal::IsEmpty(actual);
    else if (VnReal::IsError(expected))
        same = VnReal::IsError(actual);
    else if (std::isinf(expected))
        same = actual == expected;
    else
        same = std::fabs(actual - expected) <= tolerance * std::max(1.0, std::fabs(expected));
    if (same)
        return testing::AssertionSuccess();
    auto describe = [](double x) {
        return VnReal::IsEmpty(x) ? std::string("empty") : VnReal::IsError(x) ? std::string("error") : std::to_string(x);
    };
    return testing::AssertionFailure() << "expected " << describe(expected) << ", got " << describe(actual);
}

// Dates around the calendar's corners: leap rules, month ends, before 2000, before year 1.
const QDate SampleDates[] = {
    QDate(2000, 1, 1),   QDate(1999, 12, 31), QDate(2000, 2, 29), QDate(2000, 3, 1),  QDate(1900, 2, 28),
    QDate(1900, 3, 1),   QDate(2004, 2, 29),  QDate(2100, 2, 28), QDate(2100, 3, 1),  QDate(1600, 2, 29),
    QDate(1970, 1, 1),   QDate(2021, 1, 1),   QDate(2024, 12, 31), QDate(2020, 12, 31), QDate(1, 1, 1),
    QDate(-1, 12, 31),   QDate(-1, 2, 29),    QDate(-5, 2, 29),   QDate(-4713, 11, 24), QDate(9999, 12, 31),
    QDate(1000000, 1, 1), QDate(-1000000, 12, 31)};

}  // namespace

TEST(VnCalendarMath, DayZeroIsSaturdayFirstOfJanuary2000)
{
    EXPECT_EQ(CM::MakeTime(2000, 0, 1, 0, 0, 0.0), 0.0);
    EXPECT_EQ(CM::Year(0.0), 2000);
    EXPECT_EQ(CM::MonthOfYear(0.0), 0);
    EXPECT_EQ(CM::DayOfMonth(0.0), 1);
    EXPECT_EQ(CM::DayOfWeek(0.0), 5);
    EXPECT_EQ(CM::DayOfWeek(-1.0), 4);  // Friday 1999-12-31
    EXPECT_EQ(CM::DateFromTime(0.0), QDate(2000, 1, 1));
    EXPECT_EQ(CM::TimeFromDate(QDate(2000, 1, 1)), 0.0);
}

TEST(VnCalendarMath, CalendarAgreesWithQDate)
{
    for (const QDate& date : SampleDates) {
        SCOPED_TRACE(date.toString(Qt::ISODate).toStdString());
        const double midnight = Secs(date);
        const double afternoon = midnight + Hms(15, 20, 10.5);
        EXPECT_EQ(CM::MakeTime(date.year(), date.month() - 1, date.day(), 0, 0, 0.0), midnight);
        EXPECT_EQ(CM::MakeTime(date.year(), date.month() - 1, date.day(), 15, 20, 10.5), afternoon);
        EXPECT_EQ(CM::TimeFromDate(date), midnight);
        EXPECT_EQ(CM::MakeTime(date), midnight);
        EXPECT_EQ(CM::DateFromTime(afternoon), date);
        EXPECT_EQ(CM::DateOfTime(afternoon), date);
        EXPECT_EQ(CM::Year(afternoon), date.year());
        EXPECT_EQ(CM::MonthOfYear(afternoon), date.month() - 1);
        EXPECT_EQ(CM::DayOfMonth(afternoon), date.day());
        EXPECT_EQ(CM::DaysInMonth(afternoon), date.daysInMonth());
        EXPECT_EQ(CM::DayOfWeek(afternoon), date.dayOfWeek() - 1);
        EXPECT_EQ(CM::WeekNumber(afternoon), date.weekNumber());
        EXPECT_EQ(CM::IsLeapYear(date.year()), QDate::isLeapYear(date.year()));
        EXPECT_EQ(CM::DaysBeforeYear(date.year()), static_cast<int64_t>(Secs(QDate(date.year(), 1, 1)) / 86400));

        int64_t year;
        int32_t dayOfYear, month, day;
        CM::YearAndDayOfYear(static_cast<int64_t>(midnight / 86400), year, dayOfYear);
        EXPECT_EQ(year, date.year());
        EXPECT_EQ(dayOfYear, date.dayOfYear() - 1);
        CM::MonthAndDay(date.year(), date.dayOfYear() - 1, month, day);
        EXPECT_EQ(month, date.month() - 1);
        EXPECT_EQ(day, date.day());
    }
}

TEST(VnCalendarMath, EveryDayOfFourCenturiesAgreesWithQDate)
{
    // Days of 1899-01-01 .. 2301-01-01 plus a coarse sweep over the years before 2000 BC.
    std::vector<QDate> dates;
    for (QDate date(1899, 1, 1); date < QDate(2301, 1, 1); date = date.addDays(1))
        dates.push_back(date);
    for (QDate date(-2400, 1, 1); date < QDate(1899, 1, 1); date = date.addDays(97))
        dates.push_back(date);
    for (const QDate& date : dates) {
        const double t = Secs(date) + 43200;
        if (CM::Year(t) != date.year() || CM::MonthOfYear(t) != date.month() - 1 || CM::DayOfMonth(t) != date.day()
            || CM::DayOfWeek(t) != date.dayOfWeek() - 1 || CM::WeekNumber(t) != date.weekNumber()
            || CM::MakeTime(date.year(), date.month() - 1, date.day(), 12, 0, 0.0) != t) {
            ADD_FAILURE() << "differs on " << date.toString(Qt::ISODate).toStdString();
            return;
        }
    }
}

TEST(VnCalendarMath, MakeTimeCarriesMonthsAndRunsDaysOn)
{
    struct Case { int32_t year, month, day, hour, minute; double seconds; double expected; };
    const Case cases[] = {
        {2020, 12, 1, 0, 0, 0, Secs(2021, 1, 1)},
        {2020, -1, 1, 0, 0, 0, Secs(2019, 12, 1)},
        {2020, -25, 1, 0, 0, 0, Secs(2017, 12, 1)},
        {2020, 0, 0, 0, 0, 0, Secs(2019, 12, 31)},
        {2020, 0, 32, 0, 0, 0, Secs(2020, 2, 1)},
        {2020, 0, 31, 24, 0, 0, Secs(2020, 2, 1)},
        {2020, 1, 30, 0, 0, 0, Secs(2020, 3, 1)},
        {2020, 0, 1, -1, 0, 0, Secs(2019, 12, 31, Hms(23, 0, 0))},
        {2020, 0, 1, 1, 90, 1.5, Secs(2020, 1, 1, Hms(2, 30, 1.5))},
        {1, -1, 1, 0, 0, 0, Secs(-1, 12, 1)},  // no year 0: December of 1 BC
        {-1, 12, 1, 0, 0, 0, Secs(1, 1, 1)},
        {1999, 0, 1, 0, 0, -0.5, Secs(1998, 12, 31, 86399.5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute);
        EXPECT_EQ(CM::MakeTime(c.year, c.month, c.day, c.hour, c.minute, c.seconds), c.expected);
    }
}

TEST(VnCalendarMath, MakeTimeAndTimeOfDaySpecialParts)
{
    struct Case { int32_t year, month, day, hour, minute; double seconds; double expected; };
    const Case cases[] = {
        {E, 0, 1, 0, 0, 0, ER},   {2020, E, 1, 0, 0, 0, ER}, {2020, 0, E, 0, 0, 0, ER},
        {2020, 0, 1, E, 0, 0, ER}, {2020, 0, 1, 0, E, 0, ER}, {2020, 0, 1, 0, 0, ER, ER},
        {X, E, 1, 0, 0, 0, ER},   {2020, 0, 1, 0, 0, XR, XR}, {2020, 0, 1, 0, 0, Inf, XR},
        {PI, 0, 1, 0, 0, 0, XR},  {2020, MI, 1, 0, 0, 0, XR}, {2020, 0, X, 0, 0, 0, XR},
        {2020, 0, 1, INT32_MIN, 0, 0, XR}, {2020, 0, 1, 0, X, -Inf, XR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << " " << c.month << " " << c.day << " " << c.hour << " " << c.minute);
        EXPECT_TRUE(SameReal(c.expected, CM::MakeTime(c.year, c.month, c.day, c.hour, c.minute, c.seconds)));
    }
    EXPECT_EQ(CM::TimeOfDay(1, 30, 0.0), 5400.0);
    EXPECT_EQ(CM::TimeOfDay(1, 30, 15.5), 5415.5);
    EXPECT_EQ(CM::TimeOfDay(25, 0, 0.0), 90000.0);
    EXPECT_EQ(CM::TimeOfDay(1, -30, 0.0), 1800.0);
    EXPECT_TRUE(SameReal(ER, CM::TimeOfDay(E, 0, 0.0)));
    EXPECT_TRUE(SameReal(ER, CM::TimeOfDay(X, E, 0.0)));
    EXPECT_TRUE(SameReal(XR, CM::TimeOfDay(PI, 0, 0.0)));
    EXPECT_TRUE(SameReal(XR, CM::TimeOfDay(0, 0, XR)));
}

TEST(VnCalendarMath, QDateTimeConversionsAndInvalidDates)
{
    const QDateTime stamp(QDate(2020, 3, 15), QTime(13, 45, 30, 250));
    EXPECT_EQ(CM::MakeTime(stamp), Secs(2020, 3, 15, Hms(13, 45, 30.25)));
    EXPECT_TRUE(SameReal(ER, CM::MakeTime(QDateTime())));
    EXPECT_TRUE(SameReal(ER, CM::MakeTime(QDate())));
    EXPECT_TRUE(SameReal(ER, CM::TimeFromDate(QDate(2021, 2, 29))));
    for (const double special : {ER, XR, Inf, -Inf, 1e300})
        EXPECT_FALSE(CM::DateFromTime(special).isValid());
}

TEST(VnCalendarMath, NowAndTodayReadTheLocalClock)
{
    auto secsOf = [](const QDateTime& dt) { return Secs(dt.date()) + dt.time().msecsSinceStartOfDay() / 1000.0; };
    const QDateTime before = QDateTime::currentDateTime();
    const double now = CM::Now();
    const double today = CM::Today();
    const QDateTime after = QDateTime::currentDateTime();
    EXPECT_LE(secsOf(before), now + 1e-6);
    EXPECT_LE(now, secsOf(after) + 1e-6);
    EXPECT_GE(today, Secs(before.date()));
    EXPECT_LE(today, Secs(after.date()));
    EXPECT_EQ(std::fmod(today, 86400.0), 0.0);
}

TEST(VnCalendarMath, TimeOfDayPartsUseTheMillisecondResolution)
{
    struct Case { double t; int32_t hour, minute; double second, sinceMidnight, startOfDay; };
    const double march15 = Secs(2020, 3, 15);
    const Case cases[] = {
        {march15 + Hms(13, 45, 30.25), 13, 45, 30.25, Hms(13, 45, 30.25), march15},
        // 23:59:59.999 lies within the tolerance of the next day for hours and minutes, not for seconds.
        {march15 + Hms(23, 59, 59.999), 0, 0, 59.999, 0, march15 + 86400},
        {march15 + 0.0005, 0, 0, 0, 0, march15},
        // The first millisecond counts as midnight on every day, whatever the rounding of t.
        {march15 + 0.001, 0, 0, 0.001, 0, march15},
        {march15 + 0.002, 0, 0, 0.002, 0.002, march15},
        {0.001, 0, 0, 0.001, 0, 0},
        {0.002, 0, 0, 0.002, 0.002, 0},
        {Secs(2123, 7, 9, 0.001), 0, 0, 0.001, 0, Secs(2123, 7, 9)},
        {Secs(1950, 7, 9, 0.001), 0, 0, 0.001, 0, Secs(1950, 7, 9)},
        {march15 - 0.05, 0, 59, 59.95, 0, march15},  // within 1e-6 day of midnight, not of the hour
        {-21600.0, 18, 0, 0, 64800, -86400},      // 1999-12-31 18:00
        {-0.25, 23, 59, 59.75, 86399.75, -86400},
        {Secs(1900, 3, 1, Hms(6, 7, 8)), 6, 7, 8, Hms(6, 7, 8), Secs(1900, 3, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::fixed << c.t);
        EXPECT_EQ(CM::HourOfDay(c.t), c.hour);
        EXPECT_EQ(CM::MinuteOfHour(c.t), c.minute);
        EXPECT_TRUE(SameReal(c.second, CM::SecondOfMinute(c.t), 1e-6));
        EXPECT_TRUE(SameReal(c.sinceMidnight, CM::SecondsSinceMidnight(c.t), 1e-6));
        EXPECT_TRUE(SameReal(c.sinceMidnight, CM::SecondsOfDay(c.t), 1e-6));
        EXPECT_EQ(CM::StartOfDay(c.t), c.startOfDay);
    }
}

TEST(VnCalendarMath, PartsOfSpecialPoints)
{
    struct Case { double t; int32_t code; double real; };
    const Case cases[] = {{ER, E, ER}, {XR, X, XR}, {Inf, X, XR}, {-Inf, X, XR},
                          {VnReal::FromBits(0xFFF8000000000123ull), X, XR}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << VnReal::Bits(c.t));
        for (const VnInteger part : {CM::Year(c.t), CM::MonthOfYear(c.t), CM::DayOfMonth(c.t), CM::HourOfDay(c.t),
                                     CM::MinuteOfHour(c.t), CM::DayOfWeek(c.t), CM::WeekNumber(c.t),
                                     CM::WeekNumber(c.t, 3), CM::WeekOfYear(c.t), CM::DaysInMonth(c.t)})
            EXPECT_EQ(part, c.code);
        EXPECT_TRUE(SameReal(c.real, CM::SecondOfMinute(c.t)));
        EXPECT_TRUE(SameReal(c.real, CM::SecondsSinceMidnight(c.t)));
        EXPECT_EQ(CM::SecondsOfDay(c.t), 0.0);
        EXPECT_EQ(VnReal::Bits(CM::StartOfDay(c.t)), VnReal::Bits(c.t));

        VnInteger year, month, day;
        double fraction = 0;
        CM::SplitTime(c.t, year, month, day, fraction);
        EXPECT_EQ(year, c.code);
        EXPECT_EQ(month, c.code);
        EXPECT_EQ(day, c.code);
        EXPECT_TRUE(SameReal(c.real, fraction));
    }
}

TEST(VnCalendarMath, PointsBeyondTheCalendarRangeAreErrors)
{
    for (const double t : {1e300, -1e300, 1e21}) {
        EXPECT_EQ(CM::Year(t), X);
        EXPECT_EQ(CM::DayOfWeek(t), X);
        EXPECT_TRUE(SameReal(XR, CM::MonthsFromTime(t)));
        EXPECT_TRUE(SameReal(XR, CM::AddMonths(t, 1)));
        EXPECT_TRUE(SameReal(XR, CM::Workday(t, 1, nullptr, 0)));
        EXPECT_EQ(CM::Days360(0, t, 0), X);
    }
    EXPECT_TRUE(SameReal(XR, CM::TimeFromMonths(1e300)));
    // Years beyond the 32-bit range saturate to the infinity codes.
    EXPECT_EQ(CM::Year(4e9 * 365.2425 * 86400), PI);
    EXPECT_EQ(CM::Year(-4e9 * 365.2425 * 86400), MI);
}

TEST(VnCalendarMath, SplitTimeGivesDateAndFractionOfDay)
{
    struct Case { double t; int32_t year, month, day; double fraction; };
    const Case cases[] = {
        {Secs(2020, 3, 15, Hms(18, 0, 0)), 2020, 2, 15, 0.75},
        {Secs(1999, 12, 31, Hms(6, 0, 0)), 1999, 11, 31, 0.25},
        {Secs(2100, 2, 28), 2100, 1, 28, 0},
        {Secs(2000, 2, 29, 43200), 2000, 1, 29, 0.5},
    };
    for (const Case& c : cases) {
        VnInteger year, month, day;
        double fraction = -1;
        CM::SplitTime(c.t, year, month, day, fraction);
        EXPECT_EQ(year, c.year);
        EXPECT_EQ(month, c.month);
        EXPECT_EQ(day, c.day);
        EXPECT_DOUBLE_EQ(fraction, c.fraction);
        CM::DateParts(c.t, year, month, day, fraction);
        EXPECT_EQ(day, c.day);
        EXPECT_DOUBLE_EQ(fraction, c.fraction);
    }
}

TEST(VnCalendarMath, MonthsFromTimeAndBack)
{
    struct Case { double t; double months; };
    const Case cases[] = {
        {0, 0},
        {Secs(2020, 1, 1), 240},
        {Secs(2000, 2, 16, 43200), 1 + 15.5 / 29},       // February of a leap year
        {Secs(2100, 2, 15), 1201 + 14.0 / 28},          // 2100 is no leap year
        {Secs(1999, 12, 16, 43200), -1 + 15.5 / 31},
        {Secs(1900, 3, 1), -1198},
        {Secs(2020, 12, 31, 86399), 251 + (30 * 86400 + 86399) / (31 * 86400.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::fixed << c.t);
        EXPECT_TRUE(SameReal(c.months, CM::MonthsFromTime(c.t)));
        EXPECT_TRUE(SameReal(c.t, CM::TimeFromMonths(c.months)));
    }
    // The offset into the month is rounded to whole milliseconds.
    const double perSecond = 1 / (31 * 86400.0);
    EXPECT_EQ(CM::TimeFromMonths(0.0004 * perSecond), 0.0);
    EXPECT_DOUBLE_EQ(CM::TimeFromMonths(0.0006 * perSecond), 0.001);
    EXPECT_EQ(CM::TimeFromMonths(-12 + 0.0004 * perSecond), Secs(1999, 1, 1));
    for (double m = -1300.0; m < 1300.0; m += 7.37)
        EXPECT_NEAR(CM::MonthsFromTime(CM::TimeFromMonths(m)), m, 1e-9);
}

TEST(VnCalendarMath, MonthConversionsPassSpecialsThroughUnchanged)
{
    const double oddError = VnReal::FromBits(0xFFF8000000000042ull);
    for (const double special : {ER, XR, oddError, Inf, -Inf}) {
        EXPECT_EQ(VnReal::Bits(CM::MonthsFromTime(special)), VnReal::Bits(special));
        EXPECT_EQ(VnReal::Bits(CM::TimeFromMonths(special)), VnReal::Bits(special));
    }
}

TEST(VnCalendarMath, MonthCountOfYearAndMonth)
{
    struct Case { int32_t year, month; double expected; };
    const Case cases[] = {
        {2021, 0, 252}, {2000, 0, 0}, {1999, 11, -1}, {2020, 11, 251},
        {E, 3, -23997},  // an empty year counts as 0
        {2020, E, 240}, {E, E, -24000}, {PI, 0, Inf}, {MI, 5, -Inf}, {2020, PI, Inf},
        {X, 0, XR}, {2020, X, XR}, {INT32_MIN, 0, XR}, {PI, MI, XR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << " " << c.month);
        EXPECT_TRUE(SameReal(c.expected, CM::MonthCount(c.year, c.month)));
        EXPECT_TRUE(SameReal(c.expected, CM::MonthCountOf(c.year, c.month)));
    }
}

TEST(VnCalendarMath, MonthAndYearOfMonthCount)
{
    struct Case { double months; int32_t month, year; };
    const Case cases[] = {
        {0, 0, 2000}, {14.5, 2, 2001}, {-1, 11, 1999}, {252, 0, 2021}, {-12.5, 11, 1998},
        // Just below a multiple of 12: the month's tolerance reaches January, the year's does not.
        {11.9999999, 0, 2000},
        {11.99, 11, 2000}, {1e12, 4, PI},
        {ER, E, E}, {XR, X, X}, {Inf, X, X}, {-Inf, X, X},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.months);
        EXPECT_EQ(CM::MonthOfMonthCount(c.months), c.month);
        EXPECT_EQ(CM::YearOfMonthCount(c.months), c.year);
    }
}

TEST(VnCalendarMath, DurationPartsAreSignedAndRoundedToMilliseconds)
{
    struct Case { double x; double hours; int32_t minutes; double seconds; bool negative; };
    const Case cases[] = {
        {-5400, -1, -30, -0.0, true},
        {5415.5, 1, 30, 15.5, false},
        {90061.25, 25, 1, 1.25, false},
        {3599.9996, 1, 0, 0, false},  // rounds up to a whole hour
        {0.0005, 0, 0, 0.001, false},  // half a millisecond rounds away from zero
        {-0.0004, -0.0, 0, -0.0, true},
        {-7322.5, -2, -2, -2.5, true},
        {Inf, Inf, 0, 0, false},
        {-Inf, -Inf, 0, 0, true},
        {ER, ER, E, ER, false},
        {XR, XR, X, XR, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x);
        EXPECT_TRUE(SameReal(c.hours, CM::DurationHours(c.x)));
        EXPECT_EQ(CM::DurationMinutes(c.x), c.minutes);
        const double seconds = CM::DurationSeconds(c.x);
        EXPECT_TRUE(SameReal(c.seconds, seconds, 1e-12));
        if (VnReal::IsFinite(c.x)) {
            EXPECT_EQ(std::signbit(seconds), c.negative);
        }

        bool negative = !c.negative;
        double hours = 0, secondsPart = 0;
        VnInteger minutes;
        CM::SplitDuration(c.x, negative, hours, minutes, secondsPart);
        EXPECT_EQ(negative, c.negative);
        EXPECT_TRUE(SameReal(VnReal::IsNaN(c.hours) ? c.hours : std::fabs(c.hours), hours));
        EXPECT_EQ(minutes, VnCode32::IsSpecial(c.minutes) ? c.minutes : std::abs(c.minutes));
        EXPECT_TRUE(SameReal(VnReal::IsNaN(c.seconds) ? c.seconds : std::fabs(c.seconds), secondsPart));
    }
}

TEST(VnCalendarMath, WeekdaysAndWeekNumbers)
{
    EXPECT_EQ(CM::DayOfWeek(Secs(2000, 1, 3)), 0);
    EXPECT_EQ(CM::DayOfWeek(Secs(1999, 12, 24, 43200)), 4);
    EXPECT_EQ(CM::DayOfWeek(Secs(1900, 1, 1)), 0);

    EXPECT_EQ(CM::WeekNumber(Secs(2021, 1, 1)), 53);  // ISO: Friday of the last week of 2020
    EXPECT_EQ(CM::WeekNumber(Secs(2021, 1, 1), 0), 1);
    EXPECT_EQ(CM::WeekNumber(Secs(2024, 12, 31)), 1);
    EXPECT_EQ(CM::WeekOfYear(Secs(2024, 12, 31)), 1);

    // Weeks starting on a given weekday with 1 January in week 1: count the week starts since then.
    for (int firstWeekday = 0; firstWeekday < 7; ++firstWeekday) {
        for (QDate date(1999, 12, 20); date < QDate(2001, 1, 10); date = date.addDays(3)) {
            int week = 1;
            for (QDate d(date.year(), 1, 2); d <= date; d = d.addDays(1))
                week += d.dayOfWeek() - 1 == firstWeekday ? 1 : 0;
            ASSERT_EQ(CM::WeekNumber(Secs(date, 3600), firstWeekday), week)
                << date.toString(Qt::ISODate).toStdString() << " first weekday " << firstWeekday;
            ASSERT_EQ(CM::WeekOfYear(Secs(date, 3600), firstWeekday), week);
        }
    }
    for (const int32_t badWeekday : {7, -1, PI, MI, X, INT32_MIN})
        EXPECT_EQ(CM::WeekNumber(Secs(2020, 5, 5), badWeekday), X) << badWeekday;
    EXPECT_EQ(CM::WeekNumber(ER, 9), E);
}

TEST(VnCalendarMath, AddMonthsClampsToTheMonthEnd)
{
    struct Case { double t; int32_t months; };
    const Case cases[] = {
        {Secs(2020, 1, 31, Hms(10, 0, 0)), 1}, {Secs(2021, 3, 31), -1}, {Secs(2024, 2, 15), 0},
        {Secs(1999, 12, 31, 5), 2},            {Secs(2000, 1, 31), 1200}, {Secs(1900, 1, 30), 1},
        {Secs(2019, 8, 31), -18},              {Secs(2004, 2, 29), 12},  {Secs(1, 1, 15), -1},
        {Secs(2020, 5, 31, 86399.9), 13},
    };
    for (const Case& c : cases) {
        const QDate start = CM::DateFromTime(c.t);
        SCOPED_TRACE(testing::Message() << start.toString(Qt::ISODate).toStdString() << " + " << c.months);
        const QDate shifted = start.addMonths(c.months);  // QDate clamps to the month end too
        EXPECT_EQ(CM::AddMonths(c.t, c.months), Secs(shifted));
        EXPECT_EQ(CM::EndOfMonth(c.t, c.months), Secs(QDate(shifted.year(), shifted.month(), shifted.daysInMonth())));
    }
    EXPECT_EQ(CM::EndOfMonth(Secs(2024, 2, 15), 0), Secs(2024, 2, 29));
    EXPECT_EQ(CM::EndOfMonth(Secs(2100, 2, 15), 0), Secs(2100, 2, 28));

    struct Special { double t; int32_t months; double expected; };
    const Special specials[] = {{ER, 1, ER}, {0, E, ER}, {XR, E, ER}, {ER, X, ER}, {XR, 1, XR},
                                {Inf, 1, XR}, {0, PI, XR}, {0, X, XR}, {0, INT32_MIN, XR}};
    for (const Special& s : specials) {
        EXPECT_TRUE(SameReal(s.expected, CM::AddMonths(s.t, s.months)));
        EXPECT_TRUE(SameReal(s.expected, CM::EndOfMonth(s.t, s.months)));
    }
}

TEST(VnCalendarMath, Days360)
{
    struct Case { double start, end; int32_t method; int32_t expected; };
    const Case cases[] = {
        {Secs(2020, 1, 31), Secs(2020, 2, 28), 0, 28},
        {Secs(2020, 1, 31), Secs(2020, 2, 28), 4, 28},
        {Secs(2021, 2, 28), Secs(2021, 3, 31), 0, 30},  // last day of February: both ends become 30
        {Secs(2021, 2, 28), Secs(2021, 3, 31), 4, 32},
        {Secs(2020, 2, 29), Secs(2020, 3, 31), 0, 30},
        {Secs(2020, 2, 28), Secs(2020, 3, 31), 0, 33},  // not the last day in a leap year
        {Secs(2020, 1, 30), Secs(2020, 3, 31), 0, 60},
        {Secs(2020, 1, 15), Secs(2020, 3, 31), 0, 76},  // a 31st end stays when the start is early
        {Secs(2020, 1, 15), Secs(2020, 3, 31), 4, 75},
        {Secs(2020, 3, 31), Secs(2021, 2, 28), 0, 328},
        {Secs(2020, 3, 31, 80000), Secs(2020, 1, 31), 0, -60},
        {Secs(2021, 3, 31), Secs(2021, 2, 28), 4, -32},
        {Secs(1999, 12, 31), Secs(2000, 3, 1), 0, 61},
        {Secs(2020, 1, 31), Secs(2020, 2, 28), E, 28},
        {Secs(2020, 1, 1), Secs(2020, 7, 1), 1, 182},
        {Secs(2020, 1, 1), Secs(2020, 7, 1), 2, 182},
        {Secs(2020, 7, 1), Secs(2020, 1, 1), 3, -182},
        {Secs(1900, 1, 1), Secs(2100, 1, 1), 1, static_cast<int32_t>((Secs(2100, 1, 1) - Secs(1900, 1, 1)) / 86400)},
        {Secs(2020, 1, 1), Secs(2020, 7, 1), 5, X},
        {Secs(2020, 1, 1), Secs(2020, 7, 1), -1, X},
        {ER, 0, 0, E}, {XR, ER, 0, E}, {0, ER, X, E}, {XR, 0, 0, X}, {0, Inf, 0, X}, {0, 0, PI, X}, {0, 0, X, X},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << CM::DateFromTime(c.start).toString(Qt::ISODate).toStdString() << " "
                                        << CM::DateFromTime(c.end).toString(Qt::ISODate).toStdString() << " method "
                                        << c.method);
        EXPECT_EQ(CM::Days360(c.start, c.end, c.method), c.expected);
    }
    EXPECT_EQ(CM::Days360US(2021, 1, 28, 2021, 2, 31), 30);
    EXPECT_EQ(CM::Days360US(-1, 11, 31, 1, 0, 31), 30);  // across the missing year 0
}

TEST(VnCalendarMath, YearFractionBases)
{
    struct Case { double start, end; int32_t basis; double expected; };
    const Case cases[] = {
        {Secs(2020, 1, 1), Secs(2020, 7, 1), 1, 182.0 / 366},
        {Secs(2020, 7, 1), Secs(2020, 1, 1), 1, -182.0 / 366},
        {Secs(2019, 7, 1), Secs(2020, 7, 1), 1, 184.0 / 365 + 182.0 / 366},
        {Secs(2019, 7, 1), Secs(2021, 7, 1, 3600), 1, 184.0 / 365 + 181.0 / 365 + 1},
        {Secs(2020, 1, 31), Secs(2020, 2, 28), 0, 28.0 / 360},
        {Secs(2021, 2, 28), Secs(2021, 3, 31), 0, 30.0 / 360},
        {Secs(2021, 2, 28), Secs(2021, 3, 31), 4, 32.0 / 360},
        {Secs(2020, 1, 1), Secs(2020, 7, 1), 2, 182.0 / 360},
        {Secs(2020, 1, 1), Secs(2020, 7, 1), 3, 182.0 / 365},
        {Secs(2020, 7, 1), Secs(2020, 1, 1), 3, -182.0 / 365},
        {Secs(2000, 1, 1), Secs(2000, 1, 1), 1, 0},
        {Secs(2020, 1, 1), Secs(2020, 7, 1), E, ER},
        {ER, 0, 5, ER},  // an empty date wins over a bad basis
        {0, ER, X, ER},
        {0, 0, 5, XR}, {0, 0, -1, XR}, {0, 0, X, XR}, {0, 0, PI, XR}, {XR, 0, 1, XR}, {0, -Inf, 1, XR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << CM::DateFromTime(c.start).toString(Qt::ISODate).toStdString() << " "
                                        << CM::DateFromTime(c.end).toString(Qt::ISODate).toStdString() << " basis "
                                        << c.basis);
        EXPECT_TRUE(SameReal(c.expected, CM::YearFraction(c.start, c.end, c.basis)));
    }
}

TEST(VnCalendarMath, NetWorkdaysCountsWeekdaysLessHolidays)
{
    const double monday = Secs(2020, 1, 6), wednesday = Secs(2020, 1, 8), friday = Secs(2020, 1, 10);
    const double saturday = Secs(2020, 1, 11), sunday = Secs(2020, 1, 12), nextMonday = Secs(2020, 1, 13);
    struct Case { double start, end; std::vector<double> holidays; int32_t expected; };
    const Case cases[] = {
        {monday, friday, {}, 5},
        {saturday, sunday, {}, 0},
        {friday, nextMonday, {}, 2},
        {monday, friday, {wednesday}, 4},
        {monday, friday, {wednesday, wednesday}, 3},  // listed twice, subtracted twice
        {monday, friday, {saturday, nextMonday, Secs(2020, 1, 3)}, 5},
        {monday, friday, {ER, XR, Inf}, 5},
        {monday, friday + 3600, {friday + 7200}, 5},  // holidays compare as points in time
        {monday + 3600, friday, {monday}, 5},
        {monday, monday, {}, 1},
        {sunday, sunday, {}, 0},
        {Secs(1999, 12, 6), Secs(1999, 12, 10), {}, 5},
        {friday, monday, {}, -5},
        {friday, monday, {wednesday}, -4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " .. " << c.end << " holidays " << c.holidays.size());
        EXPECT_EQ(CM::NetWorkdays(c.start, c.end, c.holidays.data(), static_cast<int64_t>(c.holidays.size())),
                  c.expected);
    }

    // Long ranges, negative times included, against a day-by-day count.
    const QDate starts[] = {QDate(1987, 3, 4), QDate(1999, 12, 31), QDate(2000, 1, 1), QDate(2003, 6, 7)};
    for (const QDate& first : starts) {
        for (int length : {0, 1, 5, 6, 7, 8, 13, 400, 3001}) {
            const QDate last = first.addDays(length);
            int expected = 0;
            for (QDate d = first; d <= last; d = d.addDays(1))
                expected += d.dayOfWeek() <= 5 ? 1 : 0;
            EXPECT_EQ(CM::NetWorkdays(Secs(first, 100), Secs(last, 500), nullptr, 0), expected)
                << first.toString(Qt::ISODate).toStdString() << " + " << length;
        }
    }

    EXPECT_EQ(CM::NetWorkdays(ER, 0, nullptr, 0), E);
    EXPECT_EQ(CM::NetWorkdays(XR, ER, nullptr, 0), E);
    EXPECT_EQ(CM::NetWorkdays(XR, 0, nullptr, 0), X);
    EXPECT_EQ(CM::NetWorkdays(0, Inf, nullptr, 0), X);
    EXPECT_EQ(CM::NetWorkdays(monday, friday, nullptr, 2), X);
}

TEST(VnCalendarMath, WorkdayWalksWorkingDays)
{
    const double thursday = Secs(2020, 1, 2), friday = Secs(2020, 1, 3), saturday = Secs(2020, 1, 4);
    const double monday = Secs(2020, 1, 6), tuesday = Secs(2020, 1, 7), wednesday = Secs(2020, 1, 8);
    struct Case { double start; int32_t n; std::vector<double> holidays; double expected; };
    const Case cases[] = {
        {friday, 1, {}, monday},
        {monday, -1, {}, friday},
        {friday, 1, {monday}, tuesday},
        {friday, 1, {monday, tuesday}, wednesday},
        {friday, 1, {tuesday, monday, monday}, wednesday},  // distinct holidays, any order
        {friday + Hms(10, 30, 0), 1, {}, monday + Hms(10, 30, 0)},
        {saturday, 5, {}, Secs(2020, 1, 11)},               // whole weeks first
        {saturday, 1, {}, monday},
        {friday, 0, {monday}, friday},
        {monday, -1, {friday}, thursday},
        {monday, 1, {monday}, wednesday},                   // a holiday on the start day counts
        {monday, 1, {saturday, Secs(2019, 12, 31)}, tuesday},
        {monday, 1, {ER, XR, -Inf}, tuesday},
        {Secs(1999, 12, 31), 1, {}, Secs(2000, 1, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.n << " holidays " << c.holidays.size());
        EXPECT_EQ(CM::Workday(c.start, c.n, c.holidays.data(), static_cast<int64_t>(c.holidays.size())), c.expected);
    }

    // From a working day that is no holiday, the result is the n-th working day that is no holiday.
    const std::vector<QDate> holidayDates = {QDate(2019, 12, 25), QDate(2020, 1, 6), QDate(2020, 1, 7),
                                             QDate(2020, 1, 20), QDate(2020, 2, 17), QDate(2020, 2, 22)};
    std::vector<double> holidays;
    for (const QDate& d : holidayDates)
        holidays.push_back(Secs(d));
    const std::set<QDate> off(holidayDates.begin(), holidayDates.end());
    const QDate start(2020, 1, 15);
    for (int n = -40; n <= 40; ++n) {
        QDate expected = start;
        for (int counted = 0; counted < std::abs(n);) {
            expected = expected.addDays(n > 0 ? 1 : -1);
            counted += expected.dayOfWeek() <= 5 && !off.count(expected) ? 1 : 0;
        }
        EXPECT_EQ(CM::Workday(Secs(start), n, holidays.data(), static_cast<int64_t>(holidays.size())), Secs(expected))
            << "n = " << n;
    }

    struct Special { double start; int32_t n; double expected; };
    const Special specials[] = {{ER, 1, ER}, {0, E, ER}, {XR, E, ER}, {XR, 1, XR}, {Inf, 1, XR},
                                {0, PI, XR}, {0, X, XR}, {0, MI, XR}};
    for (const Special& s : specials)
        EXPECT_TRUE(SameReal(s.expected, CM::Workday(s.start, s.n, nullptr, 0)));
    EXPECT_TRUE(SameReal(XR, CM::Workday(monday, 1, nullptr, 3)));
}

TEST(VnCalendarMath, MonthStepRounding)
{
    const double midFebruary = Secs(2020, 2, 15, Hms(13, 0, 0));
    EXPECT_EQ(CM::FloorMonths(midFebruary, 1), Secs(2020, 2, 1));
    EXPECT_EQ(CM::CeilMonths(midFebruary, 1), Secs(2020, 3, 1));
    EXPECT_EQ(CM::CeilMonths(Secs(2020, 3, 1), 1), Secs(2020, 3, 1));
    EXPECT_EQ(CM::FloorMonths(Secs(2020, 3, 1), 1), Secs(2020, 3, 1));
    EXPECT_EQ(CM::RoundMonths(Secs(2020, 2, 14), 1), Secs(2020, 2, 1));   // 13/29 of February
    EXPECT_EQ(CM::RoundMonths(Secs(2020, 2, 16), 1), Secs(2020, 3, 1));   // 15/29
    EXPECT_EQ(CM::FloorMonths(Secs(2020, 5, 20), 3), Secs(2020, 4, 1));
    EXPECT_EQ(CM::CeilMonths(Secs(2020, 5, 20), 12), Secs(2021, 1, 1));
    EXPECT_EQ(CM::FloorMonths(Secs(1999, 12, 15), 1), Secs(1999, 12, 1));
    EXPECT_EQ(CM::CeilMonths(Secs(1999, 11, 2), 2), Secs(2000, 1, 1));
    EXPECT_NEAR(CM::CeilMonths(midFebruary, 0), midFebruary, 1e-6);

    EXPECT_TRUE(SameReal(ER, CM::CeilMonths(ER, 1)));
    EXPECT_TRUE(SameReal(XR, CM::FloorMonths(XR, 1)));
    EXPECT_TRUE(SameReal(ER, CM::CeilMonths(midFebruary, ER)));
    EXPECT_TRUE(SameReal(XR, CM::RoundMonths(midFebruary, XR)));
    EXPECT_TRUE(SameReal(XR, CM::FloorMonths(midFebruary, Inf)));
    EXPECT_EQ(CM::CeilMonths(Inf, 1), Inf);

    struct Case { double x, step, origin, expected; };
    const Case cases[] = {
        {Secs(2020, 2, 15, 43200), 1, 0, 0.5},
        {Secs(2020, 3, 16), 1, Secs(2020, 1, 1), 15.0 / 31},
        {Secs(2020, 3, 16), 2, Secs(2020, 2, 1), 1 + 15.0 / 31},
        {Secs(2019, 12, 16), 1, Secs(2020, 1, 1), -16.0 / 31},
        {Secs(2020, 3, 16), 0, 0, 0},
        {ER, 1, Secs(2020, 1, 1), 0},        // empty - 240 months = -240
        {Secs(2020, 3, 16), 1, ER, 15.0 / 31},
        {ER, 1, ER, ER},
        {XR, 1, 0, XR},
        {Secs(2020, 3, 16), ER, 0, ER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " step " << c.step << " origin " << c.origin);
        EXPECT_TRUE(SameReal(c.expected, CM::FracMonths(c.x, c.step, c.origin), 1e-9));
    }
}
