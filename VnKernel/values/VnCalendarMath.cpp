#include "values/VnCalendarMath.h"

#include "values/VnReal.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Days from 1970-01-01 to 2000-01-01, and the Julian day of 2000-01-01.
constexpr int64_t UnixDayOf2000 = 10957;
constexpr qint64 JulianDayOf2000 = 2451545;
constexpr int32_t DaysBeforeMonth[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366}};

int64_t FloorDiv(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

int64_t FloorMod(int64_t a, int64_t b)
{
    return a - FloorDiv(a, b) * b;
}

double EmptyReal()
{
    return VnReal::Empty();
}

double ErrorReal()
{
    return VnReal::Error();
}

bool IsFinite(double x)
{
    return !VnReal::IsSpecial(x);
}

// The special real that a non-finite argument passes on: empty stays empty, all else is an error.
double SpecialReal(double x)
{
    return VnReal::IsEmpty(x) ? EmptyReal() : ErrorReal();
}

VnInteger SpecialCode(double x)
{
    return VnReal::IsEmpty(x) ? VnCode32::Empty : VnCode32::Error;
}

// A NaN result of a step computation: the step's NaN when the step is one, else an invalid operation.
double StepResult(double result, double step)
{
    if (!VnReal::IsNaN(result))
        return result;
    return VnReal::IsNaN(step) ? SpecialReal(step) : ErrorReal();
}

double RoundDownToResolution(double t)
{
    if (VnCalendarMath::TimeResolution == 0)
        return t;
    return std::floor(t / VnCalendarMath::TimeResolution + 1e-6) * VnCalendarMath::TimeResolution;
}

double RoundToResolution(double t)
{
    return Vn::Kernel::VnRoundToMultiple(t, VnCalendarMath::TimeResolution);
}

// The rounded-down point less the start of its day, counted with a tolerance of 1e-6 day.
double RawSecondsOfDay(double t)
{
    const double r = RoundDownToResolution(t);
    return r - std::floor(r / VnCalendarMath::SecondsPerDay + 1e-6) * VnCalendarMath::SecondsPerDay;
}

// Years below are astronomical (year 0 exists and is 1 BC); the interface numbers years as QDate does.
int64_t ToAstronomical(int64_t year)
{
    return year < 0 ? year + 1 : year;
}

int64_t FromAstronomical(int64_t year)
{
    return year > 0 ? year : year - 1;
}

bool IsAstronomicalLeapYear(int64_t year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int32_t MonthLength(int64_t astronomicalYear, int32_t month)
{
    const int leap = IsAstronomicalLeapYear(astronomicalYear) ? 1 : 0;
    return DaysBeforeMonth[leap][month + 1] - DaysBeforeMonth[leap][month];
}

// Day number (days since 2000-01-01) of a date; month 0-11, day from 1 (may run past the month).
int64_t DayNumberOf(int64_t astronomicalYear, int32_t month, int64_t day)
{
    // Counts in 400-year eras of years starting on 1 March, so that the leap day ends a year.
    const int64_t y = astronomicalYear - (month < 2 ? 1 : 0);
    const int64_t era = FloorDiv(y, 400);
    const int64_t yearOfEra = y - era * 400;
    const int64_t marchMonth = month < 2 ? month + 10 : month - 2;
    const int64_t dayOfYear = (153 * marchMonth + 2) / 5;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468 - UnixDayOf2000 + (day - 1);
}

struct CivilDate
{
    int64_t year;  // astronomical
    int32_t month; // 0-11
    int32_t day;   // from 1
};

CivilDate CivilDateOf(int64_t dayNumber)
{
    const int64_t z = dayNumber + UnixDayOf2000 + 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t dayOfEra = z - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t marchMonth = (5 * dayOfYear + 2) / 153;
    CivilDate date;
    date.day = static_cast<int32_t>(dayOfYear - (153 * marchMonth + 2) / 5 + 1);
    date.month = static_cast<int32_t>(marchMonth < 10 ? marchMonth + 2 : marchMonth - 10);
    date.year = yearOfEra + era * 400 + (date.month < 2 ? 1 : 0);
    return date;
}

// floor(t / 86400) of a finite point; false beyond the supported range.
bool DayNumber(double t, int64_t& day)
{
    const double days = std::floor(t / VnCalendarMath::SecondsPerDay);
    if (!(std::fabs(days) <= static_cast<double>(VnCalendarMath::MaxDayNumber)))
        return false;
    day = static_cast<int64_t>(days);
    return true;
}

int32_t WeekdayOf(int64_t dayNumber)
{
    return static_cast<int32_t>(FloorMod(dayNumber + 5, 7));
}

// Working days (Monday to Friday) among the days before dayNumber, counted from an arbitrary Monday.
int64_t WorkdaysBefore(int64_t dayNumber)
{
    const int64_t sinceMonday = dayNumber - 2;  // day 2 is Monday 2000-01-03
    return 5 * FloorDiv(sinceMonday, 7) + std::min<int64_t>(FloorMod(sinceMonday, 7), 5);
}

// 1 for a working day, 0 for a weekend day, -1 beyond the supported range.
int WorkingDay(double t)
{
    int64_t day;
    if (!DayNumber(t, day))
        return -1;
    return WeekdayOf(day) < 5 ? 1 : 0;
}

// US 30/360 (european false) or European 30/360 day count between two day numbers, first <= second.
int64_t Days360Count(int64_t first, int64_t second, bool european)
{
    const CivilDate a = CivilDateOf(first);
    const CivilDate b = CivilDateOf(second);
    if (!european)
        return VnCalendarMath::Days360US(FromAstronomical(a.year), a.month, a.day, FromAstronomical(b.year), b.month,
                                         b.day);
    const int64_t d1 = std::min(a.day, 30);
    const int64_t d2 = std::min(b.day, 30);
    return ((b.year - a.year) * 12 + b.month - a.month) * 30 + d2 - d1;
}

double ShiftMonths(double t, VnInteger months, bool toEndOfMonth)
{
    if (VnReal::IsEmpty(t) || months.IsEmpty())
        return EmptyReal();
    int64_t day;
    if (!IsFinite(t) || months.IsSpecial() || !DayNumber(t, day))
        return ErrorReal();
    const CivilDate date = CivilDateOf(day);
    const int64_t target = date.year * 12 + date.month + months.code;
    const int64_t year = FloorDiv(target, 12);
    const int32_t month = static_cast<int32_t>(FloorMod(target, 12));
    const int32_t length = MonthLength(year, month);
    const int32_t dayOfMonth = toEndOfMonth ? length : std::min(date.day, length);
    return static_cast<double>(DayNumberOf(year, month, dayOfMonth)) * VnCalendarMath::SecondsPerDay;
}

}  // namespace

// ---- Conversions

double VnCalendarMath::MonthsFromTime(double seconds)
{
    if (!IsFinite(seconds))
        return seconds;
    int64_t day;
    if (!DayNumber(seconds, day))
        return ErrorReal();
    const CivilDate date = CivilDateOf(day);
    const double monthStart = static_cast<double>(day - (date.day - 1)) * SecondsPerDay;
    const double monthSeconds = MonthLength(date.year, date.month) * SecondsPerDay;
    const double wholeMonths = static_cast<double>((date.year - 2000) * 12 + date.month);
    return wholeMonths + (seconds - monthStart) / monthSeconds;
}

double VnCalendarMath::TimeFromMonths(double months)
{
    if (!IsFinite(months))
        return months;
    const double whole = std::floor(months);
    if (!(std::fabs(whole) <= static_cast<double>(MaxDayNumber / 31)))
        return ErrorReal();
    const int64_t count = static_cast<int64_t>(whole);
    const int64_t year = 2000 + FloorDiv(count, 12);
    const int32_t month = static_cast<int32_t>(FloorMod(count, 12));
    const double monthStart = static_cast<double>(DayNumberOf(year, month, 1)) * SecondsPerDay;
    // The offset into the month is below 32 days, so rounding it keeps millisecond precision.
    const double offset = RoundToResolution((months - whole) * MonthLength(year, month) * SecondsPerDay);
    return monthStart + offset;
}

double VnCalendarMath::MakeTime(VnInteger year, VnInteger month, VnInteger day, VnInteger hour, VnInteger minute,
                                double seconds)
{
    const VnInteger parts[] = {year, month, day, hour, minute};
    bool special = !IsFinite(seconds);
    bool empty = VnReal::IsEmpty(seconds);
    for (const VnInteger part : parts) {
        special = special || part.IsSpecial();
        empty = empty || part.IsEmpty();
    }
    if (empty)
        return EmptyReal();
    if (special)
        return ErrorReal();
    const int64_t astronomicalYear = ToAstronomical(year.code) + FloorDiv(month.code, 12);
    const int32_t monthOfYear = static_cast<int32_t>(FloorMod(month.code, 12));
    const int64_t days = DayNumberOf(astronomicalYear, monthOfYear, day.code);
    const int64_t wholeSeconds = days * 86400 + int64_t(hour.code) * 3600 + int64_t(minute.code) * 60;
    return static_cast<double>(wholeSeconds) + seconds;
}

double VnCalendarMath::MakeTime(const QDate& date)
{
    return TimeFromDate(date);
}

double VnCalendarMath::MakeTime(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return EmptyReal();
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    return MakeTime(date.year(), date.month() - 1, date.day(), time.hour(), time.minute(),
                    time.second() + time.msec() / 1000.0);
}

double VnCalendarMath::TimeFromDate(const QDate& date)
{
    if (!date.isValid())
        return EmptyReal();
    return static_cast<double>(date.toJulianDay() - JulianDayOf2000) * SecondsPerDay;
}

QDate VnCalendarMath::DateFromTime(double seconds)
{
    int64_t day;
    if (!IsFinite(seconds) || !DayNumber(seconds, day))
        return QDate();
    return QDate::fromJulianDay(JulianDayOf2000 + day);
}

QDate VnCalendarMath::DateOfTime(double seconds)
{
    return DateFromTime(seconds);
}

double VnCalendarMath::TimeOfDay(VnInteger hours, VnInteger minutes, double seconds)
{
    if (hours.IsEmpty() || minutes.IsEmpty() || VnReal::IsEmpty(seconds))
        return EmptyReal();
    if (hours.IsSpecial() || minutes.IsSpecial() || !IsFinite(seconds))
        return ErrorReal();
    return static_cast<double>(int64_t(hours.code) * 3600 + int64_t(minutes.code) * 60) + seconds;
}

double VnCalendarMath::MonthCount(VnInteger year, VnInteger month)
{
    const double years = VnReal::FromInteger(VnInteger::Subtract(year, 2000));
    return VnReal::Add(VnReal::IsNaN(years) ? years : years * 12, VnReal::FromInteger(month));
}

double VnCalendarMath::MonthCountOf(VnInteger year, VnInteger month)
{
    return MonthCount(year, month);
}

// ---- Parts of a point in time

VnInteger VnCalendarMath::Year(double seconds)
{
    if (!IsFinite(seconds))
        return SpecialCode(seconds);
    int64_t day;
    if (!DayNumber(seconds, day))
        return VnCode32::Error;
    return VnInteger::Saturated(FromAstronomical(CivilDateOf(day).year));
}

VnInteger VnCalendarMath::MonthOfYear(double seconds)
{
    if (!IsFinite(seconds))
        return SpecialCode(seconds);
    int64_t day;
    if (!DayNumber(seconds, day))
        return VnCode32::Error;
    return CivilDateOf(day).month;
}

VnInteger VnCalendarMath::DayOfMonth(double seconds)
{
    if (!IsFinite(seconds))
        return SpecialCode(seconds);
    int64_t day;
    if (!DayNumber(seconds, day))
        return VnCode32::Error;
    return CivilDateOf(day).day;
}

VnInteger VnCalendarMath::HourOfDay(double seconds)
{
    if (!IsFinite(seconds))
        return SpecialCode(seconds);
    return VnInteger::FromReal(RawSecondsOfDay(seconds) / 3600);
}

VnInteger VnCalendarMath::MinuteOfHour(double seconds)
{
    if (!IsFinite(seconds))
        return SpecialCode(seconds);
    const double r = RoundDownToResolution(seconds);
    return VnInteger::FromReal((r - std::floor(r / 3600 + 1e-6) * 3600) / 60);
}

double VnCalendarMath::SecondOfMinute(double seconds)
{
    if (!IsFinite(seconds))
        return SpecialReal(seconds);
    const double r = RoundDownToResolution(seconds);
    return r - std::floor(r / 60 + 1e-6) * 60;
}

double VnCalendarMath::SecondsSinceMidnight(double seconds)
{
    if (!IsFinite(seconds))
        return SpecialReal(seconds);
    // Maps the first millisecond of the day, and the small negative differences that the day
    // tolerance leaves, to 0. d is a whole number of milliseconds up to rounding noise, so the
    // test lies halfway to the next millisecond rather than on 0.001 itself.
    const double d = RawSecondsOfDay(seconds);
    return d > 0.001 + TimeResolution / 2 ? d : 0.0;
}

double VnCalendarMath::SecondsOfDay(double seconds)
{
    return IsFinite(seconds) ? SecondsSinceMidnight(seconds) : 0.0;
}

double VnCalendarMath::StartOfDay(double seconds)
{
    if (!IsFinite(seconds))
        return seconds;
    return std::floor(RoundDownToResolution(seconds) / SecondsPerDay + 1e-6) * SecondsPerDay;
}

void VnCalendarMath::SplitTime(double seconds, VnInteger& year, VnInteger& month, VnInteger& day,
                               double& dayFraction)
{
    int64_t dayNumber = 0;
    if (!IsFinite(seconds) || !DayNumber(seconds, dayNumber)) {
        year = month = day = IsFinite(seconds) ? VnInteger(VnCode32::Error) : SpecialCode(seconds);
        dayFraction = IsFinite(seconds) ? ErrorReal() : SpecialReal(seconds);
        return;
    }
    const CivilDate date = CivilDateOf(dayNumber);
    year = VnInteger::Saturated(FromAstronomical(date.year));
    month = date.month;
    day = date.day;
    dayFraction = (seconds - static_cast<double>(dayNumber) * SecondsPerDay) / SecondsPerDay;
}

void VnCalendarMath::DateParts(double seconds, VnInteger& year, VnInteger& month, VnInteger& day,
                               double& dayFraction)
{
    SplitTime(seconds, year, month, day, dayFraction);
}

VnInteger VnCalendarMath::DayOfWeek(double seconds)
{
    if (!IsFinite(seconds))
        return SpecialCode(seconds);
    int64_t day;
    if (!DayNumber(seconds, day))
        return VnCode32::Error;
    return WeekdayOf(day);
}

VnInteger VnCalendarMath::WeekNumber(double seconds, VnInteger firstWeekday)
{
    if (!IsFinite(seconds))
        return SpecialCode(seconds);
    int64_t day;
    if (!DayNumber(seconds, day))
        return VnCode32::Error;
    if (firstWeekday.IsEmpty()) {
        // ISO 8601: a week belongs to the year of its Thursday.
        const int64_t thursday = day - WeekdayOf(day) + 3;
        const int64_t firstOfYear = DayNumberOf(CivilDateOf(thursday).year, 0, 1);
        return static_cast<int32_t>((thursday - firstOfYear) / 7 + 1);
    }
    const int32_t l = firstWeekday.code;
    if (l < 0 || l > 6)
        return VnCode32::Error;
    const int64_t firstOfYear = DayNumberOf(CivilDateOf(day).year, 0, 1);
    return static_cast<int32_t>(FloorDiv(day - l + 5, 7) - FloorDiv(firstOfYear - l + 5, 7) + 1);
}

VnInteger VnCalendarMath::WeekOfYear(double seconds, VnInteger firstWeekday)
{
    return WeekNumber(seconds, firstWeekday);
}

// ---- Month counts and durations

VnInteger VnCalendarMath::MonthOfMonthCount(double months)
{
    if (!IsFinite(months))
        return SpecialCode(months);
    const double month = std::trunc(months - std::floor(months / 12 + 1e-6) * 12);
    if (!(month >= 0 && month <= 11))
        return VnCode32::Error;
    return static_cast<int32_t>(month);
}

VnInteger VnCalendarMath::YearOfMonthCount(double months)
{
    if (!IsFinite(months))
        return SpecialCode(months);
    return VnInteger::FromReal(std::floor(months / 12) + 2000);
}

VnInteger VnCalendarMath::DaysInMonth(double seconds)
{
    if (!IsFinite(seconds))
        return SpecialCode(seconds);
    int64_t day;
    if (!DayNumber(seconds, day))
        return VnCode32::Error;
    const CivilDate date = CivilDateOf(day);
    return MonthLength(date.year, date.month);
}

void VnCalendarMath::SplitDuration(double seconds, bool& negative, double& hours, VnInteger& minutes,
                                   double& secondsPart)
{
    negative = seconds < 0;
    if (VnReal::IsNaN(seconds)) {
        hours = secondsPart = SpecialReal(seconds);
        minutes = SpecialCode(seconds);
        return;
    }
    if (std::isinf(seconds)) {
        hours = VnReal::PlusInfinity();
        minutes = 0;
        secondsPart = 0.0;
        return;
    }
    // Whole milliseconds, halves away from zero; fmod is exact, so the parts add up to ms.
    const double ms = std::floor(std::fabs(seconds) * 1000 + 0.5);
    const double belowHour = std::fmod(ms, 3600000.0);
    const double wholeMinutes = std::trunc(belowHour / 60000);
    hours = std::trunc((ms - belowHour) / 3600000.0);
    minutes = static_cast<int32_t>(wholeMinutes);
    secondsPart = (belowHour - wholeMinutes * 60000) / 1000;
}

double VnCalendarMath::DurationHours(double seconds)
{
    bool negative;
    double hours, secondsPart;
    VnInteger minutes;
    SplitDuration(seconds, negative, hours, minutes, secondsPart);
    return negative ? -hours : hours;
}

VnInteger VnCalendarMath::DurationMinutes(double seconds)
{
    bool negative;
    double hours, secondsPart;
    VnInteger minutes;
    SplitDuration(seconds, negative, hours, minutes, secondsPart);
    return negative && !minutes.IsSpecial() ? VnInteger(-minutes.code) : minutes;
}

double VnCalendarMath::DurationSeconds(double seconds)
{
    bool negative;
    double hours, secondsPart;
    VnInteger minutes;
    SplitDuration(seconds, negative, hours, minutes, secondsPart);
    return negative ? -secondsPart : secondsPart;
}

// ---- Date arithmetic

double VnCalendarMath::AddMonths(double seconds, VnInteger months)
{
    return ShiftMonths(seconds, months, false);
}

double VnCalendarMath::EndOfMonth(double seconds, VnInteger months)
{
    return ShiftMonths(seconds, months, true);
}

VnInteger VnCalendarMath::Days360(double start, double end, VnInteger method)
{
    const int32_t basis = method.IsEmpty() ? 0 : method.code;
    if (!IsFinite(start) || !IsFinite(end) || VnCode32::IsSpecial(basis))
        return VnReal::IsEmpty(start) || VnReal::IsEmpty(end) ? VnCode32::Empty : VnCode32::Error;
    int64_t first, last;
    if (!DayNumber(start, first) || !DayNumber(end, last) || basis < 0 || basis > 4)
        return VnCode32::Error;
    const bool reversed = first > last;
    if (reversed)
        std::swap(first, last);
    const int64_t count = basis == 0 || basis == 4 ? Days360Count(first, last, basis == 4) : last - first;
    return VnInteger::Saturated(reversed ? -count : count);
}

int64_t VnCalendarMath::Days360US(int64_t year1, int32_t month1, int32_t day1, int64_t year2, int32_t month2,
                                  int32_t day2)
{
    const bool lastOfFebruary = month1 == 1 && day1 == (IsLeapYear(year1) ? 29 : 28);
    if (day1 == 30 || day1 == 31 || lastOfFebruary) {
        day1 = 30;
        if (day2 == 31)
            day2 = 30;
    }
    const int64_t years = ToAstronomical(year2) - ToAstronomical(year1);
    return (years * 12 + month2 - month1) * 30 + day2 - day1;
}

double VnCalendarMath::YearFraction(double start, double end, VnInteger basis)
{
    if (VnReal::IsEmpty(start) || VnReal::IsEmpty(end) || basis.IsEmpty())
        return EmptyReal();
    int64_t first, last;
    if (!IsFinite(start) || !IsFinite(end) || basis.code < 0 || basis.code > 4 || !DayNumber(start, first)
        || !DayNumber(end, last))
        return ErrorReal();
    const bool reversed = first > last;
    if (reversed)
        std::swap(first, last);
    double fraction = 0;
    switch (basis.code) {
    case 0: fraction = Days360Count(first, last, false) / 360.0; break;
    case 4: fraction = Days360Count(first, last, true) / 360.0; break;
    case 2: fraction = (last - first) / 360.0; break;
    case 3: fraction = (last - first) / 365.0; break;
    default: {
        int64_t year1, year2;
        int32_t day1, day2;
        YearAndDayOfYear(first, year1, day1);
        YearAndDayOfYear(last, year2, day2);
        const double length1 = IsLeapYear(year1) ? 366 : 365;
        const double length2 = IsLeapYear(year2) ? 366 : 365;
        const int64_t years = ToAstronomical(year2) - ToAstronomical(year1);
        fraction = years == 0 ? (day2 - day1) / length1
                              : (length1 - day1) / length1 + day2 / length2 + static_cast<double>(years - 1);
        break;
    }
    }
    return reversed ? -fraction : fraction;
}

VnInteger VnCalendarMath::NetWorkdays(double start, double end, const double* holidays, int64_t holidayCount)
{
    if (!IsFinite(start) || !IsFinite(end))
        return VnReal::IsEmpty(start) || VnReal::IsEmpty(end) ? VnCode32::Empty : VnCode32::Error;
    if (holidayCount > 0 && !holidays)
        return VnCode32::Error;
    // A reversed range counts as the negated count of the range in order.
    const bool reversed = start > end;
    if (reversed)
        std::swap(start, end);
    int64_t first, last;
    if (!DayNumber(start, first) || !DayNumber(end, last))
        return VnCode32::Error;
    int64_t count = WorkdaysBefore(last + 1) - WorkdaysBefore(first);
    for (int64_t i = 0; i < holidayCount; ++i) {
        const double holiday = holidays[i];
        if (IsFinite(holiday) && start <= holiday && holiday <= end && WorkingDay(holiday) == 1)
            --count;
    }
    return VnInteger::Saturated(reversed ? -count : count);
}

double VnCalendarMath::Workday(double start, VnInteger days, const double* holidays, int64_t holidayCount)
{
    if (VnReal::IsEmpty(start) || days.IsEmpty())
        return EmptyReal();
    if (!IsFinite(start) || days.IsSpecial() || (holidayCount > 0 && !holidays))
        return ErrorReal();
    const int32_t n = days.code;
    if (n == 0)
        return start;
    if (WorkingDay(start) < 0)
        return ErrorReal();
    const int32_t weeks = n / 5;
    int32_t rest = n - 5 * weeks;
    double current = start + weeks * 7.0 * SecondsPerDay;
    const double step = n > 0 ? SecondsPerDay : -SecondsPerDay;
    while (rest != 0) {
        current += step;
        const int working = WorkingDay(current);
        if (working < 0)
            return ErrorReal();
        if (working)
            rest -= n > 0 ? 1 : -1;
    }
    std::vector<double> offDays;
    for (int64_t i = 0; i < holidayCount; ++i) {
        if (IsFinite(holidays[i]) && WorkingDay(holidays[i]) == 1)
            offDays.push_back(holidays[i]);
    }
    std::sort(offDays.begin(), offDays.end());
    offDays.erase(std::unique(offDays.begin(), offDays.end()), offDays.end());
    if (n < 0)
        std::reverse(offDays.begin(), offDays.end());
    // Holidays in the direction of the walk: each one met between the start and the current day
    // pushes the current day on to the next working day, which may bring later holidays into reach.
    for (const double holiday : offDays) {
        const bool inRange = n > 0 ? start <= holiday && holiday <= current : current <= holiday && holiday <= start;
        if (!inRange)
            continue;
        int working;
        do {
            current += step;
            working = WorkingDay(current);
        } while (working == 0);
        if (working < 0)
            return ErrorReal();
    }
    return current;
}

double VnCalendarMath::CeilMonths(double seconds, double step)
{
    if (!IsFinite(seconds))
        return seconds;
    double months = MonthsFromTime(seconds);
    if (step != 0)
        months = StepResult(step * std::ceil(months / step - 1e-6), step);
    return TimeFromMonths(months);
}

double VnCalendarMath::FloorMonths(double seconds, double step)
{
    if (!IsFinite(seconds))
        return seconds;
    double months = MonthsFromTime(seconds);
    if (step != 0)
        months = StepResult(step * std::floor(months / step + 1e-6), step);
    return TimeFromMonths(months);
}

double VnCalendarMath::RoundMonths(double seconds, double step)
{
    if (!IsFinite(seconds))
        return seconds;
    return TimeFromMonths(StepResult(Vn::Kernel::VnRoundToMultiple(MonthsFromTime(seconds), step), step));
}

double VnCalendarMath::FracMonths(double seconds, double step, double origin)
{
    const double d = VnReal::Subtract(MonthsFromTime(seconds), MonthsFromTime(origin));
    if (step == 0)
        return 0.0;
    if (VnReal::IsNaN(d))
        return d;
    double whole;
    return StepResult(step * std::modf(d / step, &whole), step);
}

double VnCalendarMath::Now()
{
    return MakeTime(QDateTime::currentDateTime());
}

double VnCalendarMath::Today()
{
    return TimeFromDate(QDateTime::currentDateTime().date());
}

// ---- Day-number calendar

void VnCalendarMath::YearAndDayOfYear(int64_t dayNumber, int64_t& year, int32_t& dayOfYear)
{
    const CivilDate date = CivilDateOf(dayNumber);
    year = FromAstronomical(date.year);
    dayOfYear = static_cast<int32_t>(dayNumber - DayNumberOf(date.year, 0, 1));
}

void VnCalendarMath::MonthAndDay(int64_t year, int32_t dayOfYear, int32_t& month, int32_t& day)
{
    const int32_t* before = DaysBeforeMonth[IsLeapYear(year) ? 1 : 0];
    month = 0;
    while (month < 11 && dayOfYear >= before[month + 1])
        ++month;
    day = dayOfYear - before[month] + 1;
}

bool VnCalendarMath::IsLeapYear(int64_t year)
{
    return IsAstronomicalLeapYear(ToAstronomical(year));
}

int64_t VnCalendarMath::DaysBeforeYear(int64_t year)
{
    return DayNumberOf(ToAstronomical(year), 0, 1);
}
