#pragma once

#include <QChar>
#include <QLocale>
#include <QString>
#include <QStringList>

// The locale data that reading texts into values needs: month and weekday names, the decimal
// separator and the order of day, month and year in short dates.
class VnLocaleInfo
{
public:
    enum DateOrder : int {
        MonthDayYear = 0,
        DayMonthYear = 1,
        YearMonthDay = 2,
    };

    explicit VnLocaleInfo(const QLocale& locale = QLocale());

    const QLocale& Locale() const { return mLocale; }

    // 0 (January) to 11 for a month name of the locale (long or short, any case, also with a
    // "." appended) or an English month name or abbreviation; else -1.
    int MonthIndex(const QString& text) const;
    // 0 (Monday) to 6 for a weekday name of the locale or an English one; else -1.
    int WeekdayIndex(const QString& text) const;
    QChar DecimalSeparator() const { return mDecimalSeparator; }
    // A DateOrder code; DayMonthYear when the locale's short date format shows no order.
    int ShortDateOrder() const { return mShortDateOrder; }

private:
    QLocale mLocale;
    QStringList mMonthNames;    // lower-cased; long names at 0-11, short names at 12-23
    QStringList mWeekdayNames;  // lower-cased; long names at 0-6, short names at 7-13
    QChar mDecimalSeparator;
    int mShortDateOrder = DayMonthYear;
};
