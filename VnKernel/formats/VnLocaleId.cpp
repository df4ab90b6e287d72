#include "formats/VnLocaleId.h"

#include "VnNamedObject.h"
#include "formats/VnLocaleInfo.h"

namespace {

bool IsAsciiLower(QChar c) { return c >= QLatin1Char('a') && c <= QLatin1Char('z'); }
bool IsAsciiUpper(QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); }

}  // namespace

QString VnLocaleId::ToString() const
{
    return mLanguage + mRegion;
}

VnLocaleId VnLocaleId::FromString(const QString& text)
{
    QString rest = text;
    rest.remove(QLatin1Char('_'));
    int i = 0;
    while (i < rest.size() && IsAsciiLower(rest.at(i)))
        ++i;
    const QString language = rest.left(i);
    if (i < rest.size() && rest.at(i) == QLatin1Char('-'))
        ++i;
    const int regionStart = i;
    while (i < rest.size() && IsAsciiUpper(rest.at(i)))
        ++i;
    return VnLocaleId(language, rest.mid(regionStart, i - regionStart));
}

VnLocaleId VnLocaleId::Of(const VnLocaleInfo* locale)
{
    return locale ? FromString(VnNamedObject::LocaleName(locale)) : VnLocaleId();
}

QString VnLocaleId::LocaleName() const
{
    return mRegion.isEmpty() ? mLanguage : mLanguage + QLatin1Char('_') + mRegion;
}

bool VnLocaleId::IsLanguageCode(const QString& text)
{
    if (text.size() < 2 || text.size() > 8)
        return false;
    for (QChar c : text) {
        if (!IsAsciiLower(c) && !IsAsciiUpper(c))
            return false;
    }
    return true;
}
