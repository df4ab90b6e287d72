#include "base/VnText.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QKeySequence>

namespace {

const QChar LeftGuillemet(0x00AB);
const QChar RightGuillemet(0x00BB);
const QChar SectionSign(0x00A7);

// open + text with every close doubled + close
QString Enclosed(const QString& text, QChar open, QChar close)
{
    QString result;
    result.reserve(text.size() + 2);
    result += open;
    for (const QChar c : text) {
        result += c;
        if (c == close)
            result += c;
    }
    result += close;
    return result;
}

int SkipIgnorable(const QString& text, int i)
{
    while (i < text.size() && Vn::Kernel::IsIgnorableNameCharacter(text[i]))
        ++i;
    return i;
}

// The character an entity name stands for, or a null text when it names none.
QString EntityCharacter(const QString& name)
{
    if (name == QLatin1String("quot"))
        return QStringLiteral("\"");
    if (name == QLatin1String("apos"))
        return QStringLiteral("'");
    if (name == QLatin1String("amp"))
        return QStringLiteral("&");
    if (name == QLatin1String("lt"))
        return QStringLiteral("<");
    if (name == QLatin1String("gt"))
        return QStringLiteral(">");
    if (!name.startsWith(QLatin1Char('#')))
        return QString();

    const QString digits = name.mid(1);
    uint code = 0;
    if (!digits.isEmpty()) {
        for (const QChar c : digits) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return QString();
        }
        bool ok = false;
        code = digits.toUInt(&ok);
        if (!ok)
            return QString();
    }
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return QString();
    return QString::fromUcs4(&code, 1);
}

}  // namespace

namespace Vn::Kernel {

QString QuotedCommandName(const QString& label)
{
    QString result = Enclosed(label, LeftGuillemet, RightGuillemet);
    result.remove(QLatin1Char('&'));
    result.remove(QLatin1String("< "));
    result.remove(QLatin1String(" >"));
    return result;
}

QString QuotedCommandPath(const QStringList& labels)
{
    return QuotedCommandName(labels.join(QLatin1String(" | ")));
}

QString GuillemetQuote(const QString& text)
{
    return Enclosed(text, LeftGuillemet, RightGuillemet);
}

QString KeySequenceText(const QKeySequence& keys, bool htmlEscaped)
{
    const QString quoted = GuillemetQuote(keys.toString(QKeySequence::NativeText));
    return htmlEscaped ? quoted.toHtmlEscaped() : quoted;
}

QString QuoteText(const QString& text)
{
    if (text.contains(QLatin1Char('\n')))
        return Enclosed(text, SectionSign, SectionSign);
    return Enclosed(text, QLatin1Char('"'), QLatin1Char('"'));
}

QString JoinForReading(const QStringList& items)
{
    switch (items.size()) {
    case 0:
        return QString();
    case 1:
        return items.first();
    case 2:
        return items[0] + QCoreApplication::translate("QObject", " and ", "Separate two list items") + items[1];
    default:
        break;
    }
    const QString separator = QCoreApplication::translate("QObject", ", ", "Separate list with more than two items");
    const QString lastSeparator =
        QCoreApplication::translate("QObject", ", and ", "Separate final items in list with more than two items");
    return items.mid(0, items.size() - 1).join(separator) + lastSeparator + items.last();
}

QString Capitalized(const QString& text)
{
    if (text.isEmpty())
        return text;
    QString result = text;
    if (text.size() > 1 && text[0].isHighSurrogate() && text[1].isLowSurrogate()) {
        const uint upper = QChar::toUpper(QChar::surrogateToUcs4(text[0], text[1]));
        result[0] = QChar(QChar::highSurrogate(upper));
        result[1] = QChar(QChar::lowSurrogate(upper));
    } else {
        result[0] = text[0].toUpper();
    }
    return result;
}

QString DurationText(double seconds, int decimals)
{
    if (seconds <= 0)
        return QStringLiteral("0");
    if (seconds < 0.001)
        return QStringLiteral("%L1\u03BCs").arg(seconds * 1000000, 0, 'f', decimals);
    if (seconds < 1)
        return QStringLiteral("%L1ms").arg(seconds * 1000, 0, 'f', decimals);
    if (seconds < 60)
        return QStringLiteral("%L1s").arg(seconds, 0, 'f', decimals);
    return QCoreApplication::translate("QObject", "%L1min").arg(seconds / 60, 0, 'f', decimals);
}

QString HtmlElement(const QString& tag, const QString& content, bool escape)
{
    const int blank = tag.indexOf(QLatin1Char(' '));
    const QString name = blank > 0 ? tag.left(blank) : tag;
    return QStringLiteral("<%1>%2</%3>").arg(tag, escape ? content.toHtmlEscaped() : content, name);
}

QString XmlElementText(const QString& text, bool escape)
{
    return HtmlElement(QStringLiteral("P"), text, escape);
}

QString HtmlDocument(const QString& body, const QString& styleSheet)
{
    QString result = QStringLiteral("<html>");
    if (!styleSheet.isEmpty())
        result += QStringLiteral("<head><style>") + styleSheet + QStringLiteral("</style></head>");
    result += QStringLiteral("<body>") + body + QStringLiteral("</body></html>");
    return result;
}

QString HtmlTableRow(const QStringList& cells)
{
    QString result = QStringLiteral(
        "<table border=\"0\" cellspacing=\"0\" cellpadding=\"0\"><tr valign=\"middle\" halign=\"left\">");
    for (const QString& cell : cells)
        result += QStringLiteral("<td>") + cell + QStringLiteral("&nbsp;&nbsp;</td>");
    result += QStringLiteral("</tr></table>");
    return result;
}

QString HtmlEscaped(const QString& text)
{
    return text.toHtmlEscaped();
}

QString DecodeHtmlEntities(const QString& text)
{
    // Scanned by hand: a regular expression refuses text with unpaired surrogates, which stay as they are.
    const auto isNameCharacter = [](QChar c) {
        return c == QLatin1Char('#') || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
               || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
    };
    QString result;
    result.reserve(text.size());
    int i = 0;
    while (i < text.size()) {
        if (text[i] == QLatin1Char('&')) {
            int end = i + 1;
            while (end < text.size() && isNameCharacter(text[end]))
                ++end;
            if (end > i + 1 && end < text.size() && text[end] == QLatin1Char(';')) {
                const QString character = EntityCharacter(text.mid(i + 1, end - i - 1));
                if (!character.isNull()) {
                    result += character;
                    i = end + 1;
                    continue;
                }
            }
        }
        result += text[i];
        ++i;
    }
    return result;
}

bool IsIgnorableNameCharacter(QChar c)
{
    return c == QLatin1Char('_') || c == SoftHyphen || c.isSpace();
}

bool SameNameIgnoringSpaces(const QString& a, const QString& b)
{
    int i = 0;
    int j = 0;
    for (;;) {
        i = SkipIgnorable(a, i);
        j = SkipIgnorable(b, j);
        if (i == a.size() || j == b.size())
            return i == a.size() && j == b.size();
        if (a[i].toLower() != b[j].toLower())
            return false;
        ++i;
        ++j;
    }
}

QString StripIgnorableCharacters(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (!IsIgnorableNameCharacter(c))
            result += c;
    }
    return result;
}

bool NameLess(const QString& a, const QString& b)
{
    int i = 0;
    int j = 0;
    for (;;) {
        i = SkipIgnorable(a, i);
        j = SkipIgnorable(b, j);
        if (i == a.size())
            return j < b.size();
        if (j == b.size())
            return false;
        const QChar ca = a[i].toLower();
        const QChar cb = b[j].toLower();
        if (ca != cb)
            return ca.unicode() < cb.unicode();
        ++i;
        ++j;
    }
}

int SignificantLength(const QString& name)
{
    int count = 0;
    for (const QChar c : name) {
        if (!IsIgnorableNameCharacter(c))
            ++count;
    }
    return count;
}

QString SignificantPrefix(const QString& name, int n)
{
    if (n <= 0)
        return name.left(0);
    int count = 0;
    for (int i = 0; i < name.size(); ++i) {
        if (!IsIgnorableNameCharacter(name[i]) && ++count == n)
            return name.left(i + 1);
    }
    return name;
}

}  // namespace Vn::Kernel

QString VnStringToHex(const QString& text)
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_5_15);
        out << text;
    }
    return QString::fromLatin1(bytes.toHex());
}

const QString& VnEmptyString()
{
    static const QString empty(QLatin1String(""));
    return empty;
}
