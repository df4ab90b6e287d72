#pragma once

#include <QChar>
#include <QLocale>
#include <QString>
#include <QStringList>

class VnNamedObject;
class VnNumberFormat;
struct VnInteger;
struct VnReal;
class VnLocaleId;
class VnModel;
class VnSymbolTable;

// Whether the character alone can be a unit's name: a currency symbol, "%" or the per-mille
// sign U+2030.
bool IsUnitSymbolChar(QChar c);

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
    // The locale object for an id from the process-wide registry, made on first use and kept
    // for the process; null (the neutral locale) for an empty language.
    static const VnLocaleInfo* Acquire(VnModel* model, const VnLocaleId& id);

    const QLocale& Locale() const { return mLocale; }

    // 0 (January) to 11 for a month name of the locale (long or short, any case, also with a
    // "." appended) or an English month name or abbreviation; else -1.
    int MonthIndex(const QString& text) const;
    // 0 (Monday) to 6 for a weekday name of the locale or an English one; else -1.
    int WeekdayIndex(const QString& text) const;
    QChar DecimalSeparator() const { return mDecimalSeparator; }
    // A DateOrder code; DayMonthYear when the locale's short date format shows no order.
    int ShortDateOrder() const { return mShortDateOrder; }

    // Writing values. Each operation completes a copy of the format from the locale (its
    // regional fields when the format does not use its own); special values give "+?", "-?",
    // "?" or the empty text.
    QString FormatInteger(VnInteger value, const VnNumberFormat& format, int minDigits = 0) const;
    QString FormatReal(VnReal value, const VnNumberFormat& format, int minIntegerDigits = 0) const;
    // A point in time (FormatDateTime) when the format asks for the special form of time
    // units, else FormatReal.
    QString FormatNumber(VnReal value, const VnNumberFormat& format) const;
    // Seconds since 2000-01-01: the date, the time of day or both as the format says.
    QString FormatDateTime(VnReal seconds, const VnNumberFormat& format) const;
    // Seconds as hours, minutes and seconds.
    QString FormatDuration(VnReal seconds, const VnNumberFormat& format) const;
    // An amount with its currency code, the code after the amount.
    QString FormatCurrency(VnReal value, const VnNumberFormat& format, const QString& code) const;
    // Month index 0 to 11.
    QString MonthName(int month) const;
    QString ShortMonthName(int month) const;
    // The month number (index + 1) when the format says so, else its long or short name.
    QString MonthText(int month, const VnNumberFormat& format) const;
    // The quarter's short name for 0 to 3, "?" otherwise.
    QString QuarterName(int quarter) const;
    // The decimal digits of value with at least minDigits digits, "-" before a negative one.
    QString NumberText(int value, int minDigits) const;
    // The year with at least four digits, or modulo 100 with two when the format asks for
    // two-digit years.
    QString YearText(VnInteger year, const VnNumberFormat& format) const;
    // The text of the built-in keyword of that index (RangeWordIndex: the range word, "to") in a
    // name style.
    QString BuiltInNameText(int index, int nameStyle = 0, const VnNamedObject* context = nullptr) const;
    static constexpr int RangeWordIndex = 21;
    // Gives the built-in objects of the symbol table's model the names the program itself carries
    // for the locale: the keywords' symbols in the neutral locale (null), their words in an
    // English locale. Names of other languages come from the built-in names files. An object
    // that already has a long singular name in the locale keeps it.
    static void PrepareBuiltInNames(const VnLocaleInfo* locale, VnSymbolTable* table);
    // Whether a name cannot stand bare in an equation: it is empty, or (unless it is one
    // currency sign, "%" or the per-mille sign) it does not start with a letter or holds a
    // character other than a letter, a number, "_" and the soft hyphen.
    static bool NameNeedsQuoting(const QString& name);
    // The name in single quotes, inner ones doubled, when it needs quoting; else unchanged.
    static QString QuotedPlainName(const QString& name);
    // The separator of list elements in equation text: ";" where the decimal separator is a
    // comma, else ",".
    static QString ListSeparatorOf(const QLocale& locale);

    // The first closed quoted run of the line (a quoted name or a text: ' ', " ", § §, “ ”,
    // „ ”, ‘ ’, ‚ ’, « »; the closing mark written twice stands for itself) whose marks span
    // the position (from its opening mark to one past its closing mark): start is its opening
    // mark, end one past its closing mark. A line feed ends every run but a § text.
    static bool QuotedRange(const QString& line, int position, int* start, int* end);
    // Widens the position in *start (and *end) to the token of the line around it: a quoted
    // run, or a run of name characters and numbers with the locale's decimal separator and an
    // exponent. Between two tokens the one before the position counts; elsewhere the range
    // stays empty.
    void TokenRange(const QString& line, int* start, int* end) const;

private:
    // Digits 0 to 9 replaced by the locale's own digits.
    QString NativeDigits(const QString& text) const;
    // The date parts and the time of day (seconds) that the format includes.
    QString DateText(VnInteger year, VnInteger month, VnInteger day, const VnNumberFormat& format) const;
    QString TimeText(double timeOfDay, const VnNumberFormat& format) const;

    QLocale mLocale;
    QStringList mMonthNames;    // lower-cased; long names at 0-11, short names at 12-23
    QStringList mWeekdayNames;  // lower-cased; long names at 0-6, short names at 7-13
    QChar mDecimalSeparator;
    int mShortDateOrder = DayMonthYear;
};
