#include "formats/VnLocaleInfo.h"

#include "base/VnText.h"

namespace {

// The partner of an opening quote mark; null for other characters.
QChar QuotePartner(QChar open)
{
    switch (open.unicode()) {
    case '\'':
    case '"':
    case 0x00A7:  // §
        return open;
    case 0x201C:  // “
    case 0x201E:  // „
        return QChar(0x201D);
    case 0x2018:  // ‘
    case 0x201A:  // ‚
        return QChar(0x2019);
    case 0x00AB:  // «
        return QChar(0x00BB);
    default:
        return QChar();
    }
}

bool IsTokenRangeChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == Vn::Kernel::SoftHyphen;
}

}  // namespace

bool VnLocaleInfo::QuotedRange(const QString& line, int position, int* start, int* end)
{
    *start = -1;
    *end = -1;
    int i = 0;
    while (i < line.size()) {
        const QChar open = line.at(i);
        const QChar close = QuotePartner(open);
        if (close.isNull()) {
            ++i;
            continue;
        }
        int j = i + 1;
        bool closed = false;
        while (j < line.size()) {
            const QChar c = line.at(j);
            if (c == close) {
                if (j + 1 < line.size() && line.at(j + 1) == close) {
                    j += 2;
                    continue;
                }
                closed = true;
                break;
            }
            if (c == QLatin1Char('\n') && open != QChar(0x00A7))
                break;
            ++j;
        }
        if (!closed) {
            i = j;
            continue;
        }
        if (i <= position && position <= j + 1) {
            *start = i;
            *end = j + 1;
            return true;
        }
        i = j + 1;
    }
    return false;
}

void VnLocaleInfo::TokenRange(const QString& line, int* start, int* end) const
{
    const int position = qBound(0, *start, line.size());
    *start = *end = position;
    int quoteStart = -1;
    int quoteEnd = -1;
    if (QuotedRange(line, position, &quoteStart, &quoteEnd) && quoteStart < position && position < quoteEnd) {
        *start = quoteStart;
        *end = quoteEnd;
        return;
    }
    const QChar decimal = mDecimalSeparator;
    // A separator, an exponent sign or an exponent letter belongs to a number around it.
    auto belongs = [&](int i) {
        if (i < 0 || i >= line.size())
            return false;
        const QChar c = line.at(i);
        if (IsTokenRangeChar(c))
            return true;
        const QChar before = i > 0 ? line.at(i - 1) : QChar();
        const QChar after = i + 1 < line.size() ? line.at(i + 1) : QChar();
        if ((c == decimal || c == QLatin1Char('.')) && before.isDigit() && after.isDigit())
            return true;
        const QChar beforeE = i > 1 ? line.at(i - 2) : QChar();
        return (c == QLatin1Char('+') || c == QLatin1Char('-')) && (before == QLatin1Char('e') || before == QLatin1Char('E'))
            && beforeE.isDigit() && after.isDigit();
    };
    int anchor = -1;
    if (belongs(position))
        anchor = position;
    else if (belongs(position - 1))
        anchor = position - 1;
    if (anchor < 0)
        return;
    int first = anchor;
    while (belongs(first - 1))
        --first;
    int last = anchor + 1;
    while (belongs(last))
        ++last;
    *start = first;
    *end = last;
}
