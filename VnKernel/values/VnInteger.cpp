#include "values/VnInteger.h"

#include <QString>

VnInteger VnInteger::Mod(VnInteger x, VnInteger y) noexcept
{
    if (VnCode32::IsNormal(x.code) && VnCode32::IsNormal(y.code)) {
        if (y.code == 0)
            return x.code > 0 ? PlusInfinity : x.code < 0 ? MinusInfinity : Error;
        const int32_t remainder = x.code % y.code;
        return remainder != 0 && (x.code < 0) != (y.code < 0) ? remainder + y.code : remainder;
    }
    if (x.code != 0)
        return x.code == Empty || y.code == Empty ? Empty : Error;
    if (VnCode32::IsInfinity(y.code))
        return 0;
    return y.code == Empty ? Empty : Error;
}

namespace {

int RomanDigitValue(QChar c) noexcept
{
    switch (c.toUpper().unicode()) {
    case 'I': return 1;
    case 'V': return 5;
    case 'X': return 10;
    case 'L': return 50;
    case 'C': return 100;
    case 'D': return 500;
    case 'M': return 1000;
    default: return 0;
    }
}

}  // namespace

VnInteger VnInteger::FromRoman(const QString& text)
{
    if (text.isEmpty())
        return Error;
    int64_t total = 0;
    for (int i = 0; i < text.size(); ++i) {
        const int value = RomanDigitValue(text[i]);
        if (value == 0)
            return Error;
        const bool last = i + 1 == text.size();
        total += !last && value < RomanDigitValue(text[i + 1]) ? -value : value;
        if (total >= 2147483646)  // a long text of letters saturates like any integer sum
            return PlusInfinity;
    }
    return total > 0 ? VnInteger(static_cast<int32_t>(total)) : VnInteger(Error);
}

QString VnInteger::ToRoman(VnInteger x)
{
    if (x.code < 1 || x.code > 3999)
        return QStringLiteral("?");
    // Ones, fives and tens of each decimal place, from the thousands down.
    static const char* const places[4][3] = {{"M", "", ""}, {"C", "D", "M"}, {"X", "L", "C"}, {"I", "V", "X"}};
    static const int scales[4] = {1000, 100, 10, 1};
    QString numeral;
    for (int place = 0; place < 4; ++place) {
        const int digit = x.code / scales[place] % 10;
        const QLatin1String one(places[place][0]), five(places[place][1]), ten(places[place][2]);
        if (digit == 9) {
            numeral += one;
            numeral += ten;
        } else if (digit == 4) {
            numeral += one;
            numeral += five;
        } else {
            if (digit >= 5)
                numeral += five;
            for (int i = digit % 5; i > 0; --i)
                numeral += one;
        }
    }
    return numeral;
}
