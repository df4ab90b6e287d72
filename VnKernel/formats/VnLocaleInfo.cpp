#include "formats/VnLocaleInfo.h"

namespace {

const char* const EnglishMonths[12] = {"january", "february", "march",     "april",   "may",      "june",
                                       "july",    "august",   "september", "october", "november", "december"};
const char* const EnglishWeekdays[7] = {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"};

// The index of name among the English names, whole or as their first three letters.
int EnglishIndex(const QString& lower, const char* const* names, int count)
{
    for (int i = 0; i < count; ++i) {
        const QString name = QLatin1String(names[i]);
        if (lower == name || lower == name.left(3))
            return i;
    }
    return -1;
}

// Position of the first unquoted occurrence of one of the pattern letters, -1 when none.
int PatternPosition(const QString& format, QChar letter)
{
    bool quoted = false;
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && c == letter)
            return i;
    }
    return -1;
}

}  // namespace

VnLocaleInfo::VnLocaleInfo(const QLocale& locale) : mLocale(locale), mDecimalSeparator(locale.decimalPoint())
{
    for (int format = 0; format < 2; ++format) {
        const QLocale::FormatType type = format == 0 ? QLocale::LongFormat : QLocale::ShortFormat;
        for (int month = 1; month <= 12; ++month)
            mMonthNames.append(locale.monthName(month, type).toLower());
        for (int day = 1; day <= 7; ++day)
            mWeekdayNames.append(locale.dayName(day, type).toLower());
    }
    const QString shortDate = locale.dateFormat(QLocale::ShortFormat);
    const int day = PatternPosition(shortDate, QLatin1Char('d'));
    const int month = PatternPosition(shortDate, QLatin1Char('M'));
    const int year = PatternPosition(shortDate, QLatin1Char('y'));
    if (day >= 0 && month >= 0 && year >= 0) {
        if (year < month && month < day)
            mShortDateOrder = YearMonthDay;
        else if (month < day && day < year)
            mShortDateOrder = MonthDayYear;
        else if (day < month && month < year)
            mShortDateOrder = DayMonthYear;
    }
}

int VnLocaleInfo::MonthIndex(const QString& text) const
{
    const QString lower = text.toLower();
    int index = mMonthNames.indexOf(lower);
    if (index < 0)
        index = mMonthNames.indexOf(lower + QLatin1Char('.'));
    if (index >= 0)
        return index % 12;
    return EnglishIndex(lower, EnglishMonths, 12);
}

int VnLocaleInfo::WeekdayIndex(const QString& text) const
{
    const QString lower = text.toLower();
    const int index = mWeekdayNames.indexOf(lower);
    if (index >= 0)
        return index % 7;
    return EnglishIndex(lower, EnglishWeekdays, 7);
}
