#include "formats/VnLocaleInfo.h"

#include "formats/VnNumberFormat.h"
#include "tokens/VnReservedWords.h"
#include "values/VnCalendarMath.h"
#include "values/VnInteger.h"
#include "values/VnReal.h"

#include <QDate>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The fields that a format without its own regional settings takes from the locale.
constexpr uint32_t RegionalMask = 0x000EFC40u;
constexpr int GroupSize = 3;

// Quarter short names of the locale; the built-in names files may replace them later.
const char* const QuarterShortNames[4] = {"Q1", "Q2", "Q3", "Q4"};

VnNumberFormat Completed(const VnNumberFormat& format)
{
    VnNumberFormat result = format;
    if (!format.Has(VnNumberFormat::UseCust))
        result.flags = (format.flags & ~RegionalMask) |
                       (VnNumberFormat::DefaultNumberFormat().flags & RegionalMask);
    return result;
}

// The text of a special real, or null text for a finite one.
QString SpecialText(double value)
{
    if (!VnReal::IsSpecial(value))
        return QString();
    const uint64_t bits = VnReal::Bits(value);
    const bool negative = (bits >> 63) != 0;
    const bool quiet = (bits & 0x0008000000000000ull) != 0;
    if (!VnReal::IsNaN(value) || !quiet)
        return negative ? QStringLiteral("-?") : QStringLiteral("+?");
    return negative ? QStringLiteral("?") : QStringLiteral("");
}

QString Grouped(const QString& digits, QChar separator)
{
    QString result;
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % GroupSize == 0)
            result += separator;
        result += digits.at(i);
    }
    return result;
}

QString Padded(const QString& digits, int minDigits)
{
    return digits.size() >= minDigits ? digits : QString(minDigits - digits.size(), QLatin1Char('0')) + digits;
}

// Sign parts around the digits of a number: negative or positive (a zero is neither).
struct SignParts
{
    QString leading;
    QString trailing;
};

SignParts SignsFor(const VnNumberFormat& format, const VnNumberFormat& signSource, int sign)
{
    SignParts parts;
    const int signFor = signSource.SignFor();
    const bool space = signSource.Has(VnNumberFormat::SignSp);
    const bool plus = sign > 0 && format.Has(VnNumberFormat::PosSign);
    if (signFor == 0 && sign < 0)
        parts.leading = QStringLiteral("(");
    else if (signFor == 1 && (sign < 0 || plus))
        parts.leading = sign < 0 ? QStringLiteral("-") : QStringLiteral("+");
    if (!parts.leading.isEmpty() && space)
        parts.leading += QLatin1Char(' ');
    if (signFor == 2 && (sign < 0 || plus))
        parts.trailing = (space ? QStringLiteral(" ") : QString()) + (sign < 0 ? QStringLiteral("-") : QStringLiteral("+"));
    else if (signFor == 0 && sign < 0)
        parts.trailing = (space ? QStringLiteral(" ") : QString()) + QStringLiteral(")");
    return parts;
}

const VnNumberFormat& SignSource(const VnNumberFormat& format)
{
    return format.Has(VnNumberFormat::UseReg) ? VnNumberFormat::DefaultNumberFormat() : format;
}

// Digits of x rounded to decimals places after the point, without leading zeros, and the
// position of the point in them (as fcvt gives them).
void FixedDigits(double x, int decimals, QString& digits, int& point)
{
    if (decimals < 0) {
        const double unit = std::pow(10.0, -decimals);
        x = std::round(x / unit) * unit;
        decimals = 0;
    }
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, x);
    const QString text = QString::fromLatin1(buffer);
    const int dot = text.indexOf(QLatin1Char('.'));
    digits = dot < 0 ? text : text.left(dot) + text.mid(dot + 1);
    point = dot < 0 ? text.size() : dot;
    while (!digits.isEmpty() && digits.at(0) == QLatin1Char('0')) {
        digits.remove(0, 1);
        --point;
    }
    if (digits.isEmpty())
        point = 0;
}

// Digits of x rounded to count significant digits and the position of the point (ecvt).
void SignificantDigits(double x, int count, QString& digits, int& point)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", count - 1, x);
    const QString text = QString::fromLatin1(buffer);
    const int e = text.indexOf(QLatin1Char('e'));
    digits = text.left(e);
    digits.remove(QLatin1Char('.'));
    point = text.mid(e + 1).toInt() + 1;
}

QString Digits(qint64 magnitude, int minDigits)
{
    return Padded(QString::number(magnitude), minDigits);
}

}  // namespace

QString VnLocaleInfo::NumberText(int value, int minDigits) const
{
    const qint64 v = value;
    QString text = Digits(std::llabs(v), minDigits);
    if (v < 0)
        text.prepend(QLatin1Char('-'));
    return NativeDigits(text);
}

QString VnLocaleInfo::FormatInteger(VnInteger value, const VnNumberFormat& given, int minDigits) const
{
    if (value.IsSpecial())
        return SpecialText(VnReal::FromInteger(value));
    const VnNumberFormat format = Completed(given);
    const qint64 v = value.code;
    const SignParts signs = SignsFor(format, SignSource(format), v < 0 ? -1 : (v > 0 ? 1 : 0));
    QString digits = Digits(std::llabs(v), minDigits > 0 ? minDigits : 1);
    if (format.Has(VnNumberFormat::IntDigGrp))
        digits = Grouped(digits, mLocale.groupSeparator());
    QString text = signs.leading + digits + signs.trailing;
    if (format.Has(VnNumberFormat::NatDig))
        text = NativeDigits(text);
    return text;
}

QString VnLocaleInfo::FormatReal(VnReal value, const VnNumberFormat& given, int m) const
{
    if (value.IsSpecial())
        return SpecialText(value);
    const VnNumberFormat format = Completed(given);
    const VnNumberFormat& signSource = SignSource(format);
    if (signSource.Has(VnNumberFormat::Lead0) && m == 0)
        m = 1;
    const double x = std::fabs(value.value);
    const int form = format.Form();
    const int auto_ = format.autoDecimals;
    const int decimals = form != 0 ? format.MinDec : (auto_ != -1 ? auto_ : format.MinDec);
    const int e = x != 0.0 && (auto_ == -1 || form == 2) ? static_cast<int>(std::floor(std::log10(x))) : 0;
    const bool exponential =
        form >= 2 || (form == 0 && auto_ == -1 && ((e >= 0 && e + decimals > 17) || e < -17));
    const bool grouping = format.Has(VnNumberFormat::DigGrp);
    const QChar separator = mDecimalSeparator;
    const int sign = value.value < 0 ? -1 : (value.value > 0 ? 1 : 0);
    QString digits;
    int point = 0;
    QString text;
    if (!exponential) {
        const int r = auto_ != -1 ? auto_ : (format.MinSig == 0 ? format.MinDec : std::max(format.MinSig - e - 1, int(format.MinDec)));
        FixedDigits(x, r, digits, point);
        if (auto_ == -1)
            while (digits.size() - point > decimals && digits.endsWith(QLatin1Char('0')))
                digits.chop(1);
        if (digits.isEmpty()) {
            const QString zeros(m, QLatin1Char('0'));
            const QString whole = grouping ? Grouped(zeros, mLocale.groupSeparator()) : zeros;
            if (decimals > 0)
                text = whole + separator + QString(decimals, QLatin1Char('0'));
            else
                text = m > 0 ? whole : QStringLiteral("0");
        } else {
            QString whole;
            QString fraction;
            if (point <= 0) {
                whole = QString(m, QLatin1Char('0'));
                fraction = QString(-point, QLatin1Char('0')) + digits;
            } else {
                whole = digits.left(point);
                if (whole.size() < point)
                    whole += QString(point - whole.size(), QLatin1Char('0'));
                whole = Padded(whole, m);
                fraction = digits.mid(point);
            }
            if (grouping)
                whole = Grouped(whole, mLocale.groupSeparator());
            if (fraction.size() < decimals)
                fraction += QString(decimals - fraction.size(), QLatin1Char('0'));
            const SignParts signs = SignsFor(format, signSource, sign);
            text = signs.leading + whole + (fraction.isEmpty() ? QString() : separator + fraction) + signs.trailing;
        }
    } else {
        const int k = std::max({int(format.MinSig), 1, decimals + 1});
        if (x == 0.0) {
            text = QStringLiteral("0");
        } else {
            SignificantDigits(x, k, digits, point);
            const int keep = std::max(format.MinDec + 1, 1);
            while (digits.size() > keep && digits.endsWith(QLatin1Char('0')))
                digits.chop(1);
            const SignParts signs = SignsFor(format, signSource, sign);
            text = signs.leading + digits.left(1);
            if (digits.size() > 1)
                text += separator + digits.mid(1);
            text += QLatin1Char('e') + QString(point < 1 ? QLatin1Char('-') : QLatin1Char('+')) +
                    QString::number(std::abs(point - 1)) + signs.trailing;
        }
    }
    if (format.Has(VnNumberFormat::NatDig))
        text = NativeDigits(text);
    return text;
}

QString VnLocaleInfo::FormatNumber(VnReal value, const VnNumberFormat& format) const
{
    return format.Has(VnNumberFormat::UseSpec) ? FormatDateTime(value, format) : FormatReal(value, format);
}

QString VnLocaleInfo::FormatDateTime(VnReal seconds, const VnNumberFormat& given) const
{
    if (seconds.IsSpecial())
        return SpecialText(seconds);
    const VnNumberFormat format = Completed(given);
    VnInteger year, month, day;
    double fraction = 0.0;
    VnCalendarMath::DateParts(seconds, year, month, day, fraction);
    if (year.IsSpecial())
        return SpecialText(VnReal::FromInteger(year));
    const double timeOfDay = fraction * 86400.0;
    int include = format.InclDate();
    if (include == 0)
        include = timeOfDay == 0.0 ? 1 : 3;
    QString text;
    if (include != 2)
        text = DateText(year, month, day, format);
    if (include >= 2) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += TimeText(timeOfDay, format);
    }
    return text;
}

QString VnLocaleInfo::FormatDuration(VnReal seconds, const VnNumberFormat& given) const
{
    if (seconds.IsSpecial())
        return SpecialText(seconds);
    const VnNumberFormat format = Completed(given);
    bool negative = false;
    double hours = 0.0;
    VnInteger minutes;
    double rest = 0.0;
    VnCalendarMath::SplitDuration(seconds, negative, hours, minutes, rest);
    double totalMinutes = minutes.code;
    const bool withHours = format.Has(VnNumberFormat::InclHr);
    const bool withSeconds = format.Has(VnNumberFormat::InclSec);
    const bool withMinutes = format.Has(VnNumberFormat::InclMin) || (withHours && withSeconds);
    if (!withHours)
        totalMinutes += hours * 60.0;
    if (!withMinutes)
        rest += totalMinutes * 60.0;
    const QString timeSeparator = mLocale.timeFormat(QLocale::ShortFormat).contains(QLatin1Char('.'))
                                      ? QStringLiteral(".")
                                      : QStringLiteral(":");
    QString text = negative ? QStringLiteral("-") : QString();
    bool written = false;
    if (withHours) {
        text += QString::number(hours, 'f', 0);
        written = true;
    }
    if (withMinutes) {
        if (written)
            text += timeSeparator;
        text += Padded(QString::number(totalMinutes, 'f', 0), 2);
        written = true;
    }
    if (withSeconds) {
        if (written)
            text += timeSeparator;
        const double ms = std::round(rest * 1000.0);
        text += Padded(QString::number(std::floor(ms / 1000.0), 'f', 0), 2);
        if (format.MinDecTime > 0) {
            const QString fraction = Padded(QString::number(std::fmod(ms, 1000.0), 'f', 0), 3);
            text += mDecimalSeparator + fraction.left(format.MinDecTime);
        }
    }
    if (format.Has(VnNumberFormat::NatDig))
        text = NativeDigits(text);
    return text;
}

QString VnLocaleInfo::FormatCurrency(VnReal value, const VnNumberFormat& given, const QString& code) const
{
    if (value.IsSpecial())
        return SpecialText(value);
    const VnNumberFormat format = Completed(given);
    VnNumberFormat number = format;
    number.flags = (number.flags & ~(VnNumberFormat::SignForMask | VnNumberFormat::SignSp | VnNumberFormat::PosSign)) |
                   ((format.flags & VnNumberFormat::SignForCurrMask) >> 2);
    number.flags |= VnNumberFormat::UseCust;
    number.MinDec = format.MinDecCurr;
    if (format.Form() == 0)
        number.MinSig = 0;
    const QString amount = FormatReal(value, number, 0);
    const QString space = format.Has(VnNumberFormat::CurSp) ? QStringLiteral(" ") : QString();
    return format.Has(VnNumberFormat::Cur1st) ? code + space + amount : amount + space + code;
}

QString VnLocaleInfo::MonthName(int month) const
{
    return mLocale.monthName(month + 1, QLocale::LongFormat);
}

QString VnLocaleInfo::ShortMonthName(int month) const
{
    return mLocale.monthName(month + 1, QLocale::ShortFormat);
}

QString VnLocaleInfo::MonthText(int month, const VnNumberFormat& format) const
{
    if (format.Has(VnNumberFormat::MnthAsNum))
        return NumberText(month + 1, 1);
    return format.Has(VnNumberFormat::UseLongName) ? MonthName(month) : ShortMonthName(month);
}

QString VnLocaleInfo::QuarterName(int quarter) const
{
    if (quarter < 0 || quarter > 3)
        return QStringLiteral("?");
    return QLatin1String(QuarterShortNames[quarter]);
}

QString VnLocaleInfo::YearText(VnInteger year, const VnNumberFormat& format) const
{
    if (year.IsSpecial())
        return SpecialText(VnReal::FromInteger(year));
    if (format.Has(VnNumberFormat::ShrtYr))
        return NumberText(((year.code % 100) + 100) % 100, 2);
    return NumberText(year.code, 4);
}

QString VnLocaleInfo::BuiltInNameText(int index, int, const VnNamedObject*) const
{
    // The keywords have their English names until the built-in names files are read.
    return VnReservedWords::Text(index);
}

QString VnLocaleInfo::NativeDigits(const QString& text) const
{
    const QChar zero = mLocale.zeroDigit();
    if (zero == QLatin1Char('0'))
        return text;
    QString result = text;
    for (QChar& c : result)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            c = QChar(zero.unicode() + (c.unicode() - '0'));
    return result;
}

QString VnLocaleInfo::DateText(VnInteger year, VnInteger month, VnInteger day, const VnNumberFormat& format) const
{
    const bool longForm = format.Has(VnNumberFormat::InclMth) && !format.Has(VnNumberFormat::MnthAsNum);
    const QString pattern = mLocale.dateFormat(longForm ? QLocale::LongFormat : QLocale::ShortFormat);
    // Fields of the pattern in order; the literal text before a field is kept only between
    // two fields that are both shown.
    QString text;
    QString pendingLiteral;
    bool quoted = false;
    bool anyField = false;
    for (int i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            ++i;
            continue;
        }
        if (quoted || (c != QLatin1Char('d') && c != QLatin1Char('M') && c != QLatin1Char('y'))) {
            pendingLiteral += c;
            ++i;
            continue;
        }
        int run = 1;
        while (i + run < pattern.size() && pattern.at(i + run) == c)
            ++run;
        i += run;
        QString field;
        if (c == QLatin1Char('d') && run >= 3) {
            if (format.Has(VnNumberFormat::InclWkday)) {
                const int weekday = QDate(year.code, month.code + 1, day.code).dayOfWeek();
                field = mLocale.dayName(weekday > 0 ? weekday : 1,
                                        format.Has(VnNumberFormat::UseLongName) ? QLocale::LongFormat
                                                                                : QLocale::ShortFormat);
            }
        } else if (c == QLatin1Char('d')) {
            if (format.Has(VnNumberFormat::InclDay))
                field = NumberText(day.code, longForm ? 1 : 2);
        } else if (c == QLatin1Char('M')) {
            if (format.Has(VnNumberFormat::InclMth))
                field = format.Has(VnNumberFormat::MnthAsNum)
                            ? NumberText(month.code + 1, 2)
                            : (format.Has(VnNumberFormat::UseLongName) ? MonthName(month.code)
                                                                       : ShortMonthName(month.code));
        } else if (format.Has(VnNumberFormat::InclYr)) {
            field = YearText(year, format);
        }
        if (field.isEmpty())
            continue;
        if (anyField)
            text += pendingLiteral;
        pendingLiteral.clear();
        text += field;
        anyField = true;
    }
    return text;
}

QString VnLocaleInfo::TimeText(double timeOfDay, const VnNumberFormat& format) const
{
    const bool withSeconds = format.Has(VnNumberFormat::InclSec);
    const bool withMinutes = withSeconds || format.Has(VnNumberFormat::InclMin);
    const bool withHours = withMinutes || format.Has(VnNumberFormat::InclHr);
    const int decimals = format.autoDecimals != -1 ? format.autoDecimals : format.MinDecTime;
    const double rounded = std::round(timeOfDay * 1000.0) / 1000.0;
    const int hours = static_cast<int>(rounded / 3600.0);
    const int minutes = static_cast<int>((rounded - hours * 3600.0) / 60.0);
    const double seconds = rounded - hours * 3600.0 - minutes * 60.0;
    const QString shortTime = mLocale.timeFormat(QLocale::ShortFormat);
    const bool clock24 = format.Has(VnNumberFormat::Clock24) || !shortTime.contains(QLatin1Char('a'), Qt::CaseInsensitive);
    const QString separator = shortTime.contains(QLatin1Char('.')) ? QStringLiteral(".") : QStringLiteral(":");
    int shownHours = hours;
    if (!clock24 && shownHours > 12)
        shownHours -= 12;
    QString text;
    if (withHours)
        text += NumberText(shownHours, 2);
    if (withMinutes)
        text += separator + NumberText(minutes, 2);
    if (withSeconds) {
        const QString number = QString::number(seconds, 'f', std::max(decimals, 0));
        const int dot = number.indexOf(QLatin1Char('.'));
        text += separator + Padded(dot < 0 ? number : number.left(dot), 2);
        if (dot >= 0)
            text += mDecimalSeparator + number.mid(dot + 1);
    }
    if (!clock24)
        text += QLatin1Char(' ') + (hours >= 12 ? mLocale.pmText() : mLocale.amText());
    if (format.Has(VnNumberFormat::NatDig))
        text = NativeDigits(text);
    return text;
}
