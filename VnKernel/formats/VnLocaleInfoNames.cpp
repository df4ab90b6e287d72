#include "formats/VnLocaleInfo.h"

#include "base/VnText.h"

namespace {

constexpr QChar PerMille(0x2030);
constexpr QChar Apostrophe('\'');

bool IsNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == Vn::Kernel::SoftHyphen;
}

}  // namespace

bool IsUnitSymbolChar(QChar c)
{
    return c.category() == QChar::Symbol_Currency || c == QLatin1Char('%') || c == PerMille;
}

bool VnLocaleInfo::NameNeedsQuoting(const QString& name)
{
    if (name.isEmpty())
        return true;
    if (name.size() == 1 && IsUnitSymbolChar(name.at(0)))
        return false;
    if (!name.at(0).isLetter())
        return true;
    for (int i = 1; i < name.size(); ++i) {
        if (!IsNameChar(name.at(i)))
            return true;
    }
    return false;
}

QString VnLocaleInfo::ListSeparatorOf(const QLocale& locale)
{
    return locale.decimalPoint() == QLatin1Char(',') ? QStringLiteral(";") : QStringLiteral(",");
}

QString VnLocaleInfo::QuotedPlainName(const QString& name)
{
    if (!NameNeedsQuoting(name))
        return name;
    QString quoted = name;
    quoted.replace(Apostrophe, QStringLiteral("''"));
    return Apostrophe + quoted + Apostrophe;
}
