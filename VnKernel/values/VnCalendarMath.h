#pragma once

#include "values/VnInteger.h"

#include <QDate>
#include <QDateTime>

#include <cstdint>

// Calendar arithmetic on points in time held as real seconds since 2000-01-01 00:00 local time
// (day number floor(t / 86400); day 0 is a Saturday) and on month counts since January 2000
// (0 is January 2000). The calendar is the proleptic Gregorian one; year numbers have no year 0
// (-1 is the year before 1, as in QDate), and a year 0 given as input reads as -1.
// Reals follow the value kinds: the empty real passes as empty, any other NaN as the error real;
// integer results use the 32-bit special codes. A finite point whose day number lies beyond
// MaxDayNumber gives the error value wherever a calendar date would be needed.
class VnCalendarMath
{
public:
    VnCalendarMath() = delete;

    // Seconds; points are rounded down to it before hours, minutes or seconds are taken, and
    // TimeFromMonths rounds to it. 0 would mean no rounding.
    static constexpr double TimeResolution = 0.001;
    static constexpr double SecondsPerDay = 86400.0;
    static constexpr int64_t MaxDayNumber = 1000000000000000;  // about 2.7e12 years

    // Conversions
    static double MonthsFromTime(double seconds);
    static double TimeFromMonths(double months);
    static double MakeTime(VnInteger year, VnInteger month, VnInteger day, VnInteger hour, VnInteger minute,
                           double seconds);
    static double MakeTime(const QDate& date);
    static double MakeTime(const QDateTime& dateTime);
    static double TimeFromDate(const QDate& date);
    static QDate DateFromTime(double seconds);
    static QDate DateOfTime(double seconds);
    static double TimeOfDay(VnInteger hours, VnInteger minutes, double seconds);
    static double MonthCount(VnInteger year, VnInteger month);
    static double MonthCountOf(VnInteger year, VnInteger month);

    // Parts of a point in time
    static VnInteger Year(double seconds);
    static VnInteger MonthOfYear(double seconds);
    static VnInteger DayOfMonth(double seconds);
    static VnInteger HourOfDay(double seconds);
    static VnInteger MinuteOfHour(double seconds);
    static double SecondOfMinute(double seconds);
    static double SecondsSinceMidnight(double seconds);
    static double SecondsOfDay(double seconds);
    static double StartOfDay(double seconds);
    // Year, month 0-11, day of month from 1 and the time of day as a fraction of a day.
    static void SplitTime(double seconds, VnInteger& year, VnInteger& month, VnInteger& day, double& dayFraction);
    static void DateParts(double seconds, VnInteger& year, VnInteger& month, VnInteger& day, double& dayFraction);
    static VnInteger DayOfWeek(double seconds);
    // firstWeekday 0 (Monday) to 6; the empty code asks for the ISO 8601 week number.
    static VnInteger WeekNumber(double seconds, VnInteger firstWeekday = VnInteger());
    static VnInteger WeekOfYear(double seconds, VnInteger firstWeekday = VnInteger());

    // Month counts and durations
    static VnInteger MonthOfMonthCount(double months);
    static VnInteger YearOfMonthCount(double months);
    static VnInteger DaysInMonth(double seconds);
    static double DurationHours(double seconds);
    static VnInteger DurationMinutes(double seconds);
    static double DurationSeconds(double seconds);
    // Unsigned parts of |seconds| rounded to whole milliseconds, and whether the duration is negative.
    static void SplitDuration(double seconds, bool& negative, double& hours, VnInteger& minutes, double& secondsPart);

    // Date arithmetic
    static double AddMonths(double seconds, VnInteger months);
    static double EndOfMonth(double seconds, VnInteger months);
    static VnInteger Days360(double start, double end, VnInteger method);
    static int64_t Days360US(int64_t year1, int32_t month1, int32_t day1, int64_t year2, int32_t month2,
                             int32_t day2);
    static double YearFraction(double start, double end, VnInteger basis);
    static VnInteger NetWorkdays(double start, double end, const double* holidays, int64_t holidayCount);
    static double Workday(double start, VnInteger days, const double* holidays, int64_t holidayCount);
    static double CeilMonths(double seconds, double step);
    static double FloorMonths(double seconds, double step);
    static double RoundMonths(double seconds, double step);
    static double FracMonths(double seconds, double step, double origin);
    static double Now();
    static double Today();

    // Day-number calendar; days count from 2000-01-01, month is 0-11, day of year from 0.
    static void YearAndDayOfYear(int64_t dayNumber, int64_t& year, int32_t& dayOfYear);
    static void MonthAndDay(int64_t year, int32_t dayOfYear, int32_t& month, int32_t& day);
    static bool IsLeapYear(int64_t year);
    static int64_t DaysBeforeYear(int64_t year);
};
