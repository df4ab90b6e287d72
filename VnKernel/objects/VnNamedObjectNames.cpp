#include "VnNamedObject.h"

#include "base/VnText.h"

#include <QRegularExpression>

namespace {

bool IsLineBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

}  // namespace

QString VnNamedObject::NormalizeName(const QString& text)
{
    int begin = 0;
    int end = text.size();
    while (begin < end && Vn::Kernel::IsIgnorableNameCharacter(text.at(begin)))
        ++begin;
    while (end > begin && Vn::Kernel::IsIgnorableNameCharacter(text.at(end - 1)))
        --end;
    QString name;
    name.reserve(end - begin);
    for (int i = begin; i < end; ++i) {
        const QChar c = text.at(i);
        if (!Vn::Kernel::IsIgnorableNameCharacter(c)) {
            name += c;
            continue;
        }
        name += IsLineBreak(c) ? QChar(QLatin1Char(' ')) : c;
        while (i + 1 < end && Vn::Kernel::IsIgnorableNameCharacter(text.at(i + 1)))
            ++i;
    }
    return name;
}

VnNameEntry VnNamedObject::NormalizedEntry(const VnNameEntry& entry)
{
    return VnNameEntry(entry.Locale(), NormalizeName(entry.Text()), entry.Form());
}

QString VnNamedObject::NumberingPattern(const QString& name)
{
    if (name.contains(NumberPlaceholder()))
        return name;
    const QRegularExpression digits(QStringLiteral("(\\d+)"));
    QRegularExpressionMatch last;
    for (auto it = digits.globalMatch(name); it.hasNext();)
        last = it.next();
    if (last.hasMatch() && last.capturedLength() > 0) {
        QString pattern = name;
        return pattern.replace(last.capturedStart(), last.capturedLength(), NumberPlaceholder());
    }
    return name + QLatin1Char(' ') + NumberPlaceholder();
}
