#include "units/VnCurrency.h"

#include <QList>
#include <QLocale>

namespace {

// Three upper-case ASCII letters.
bool HasCurrencyCodeForm(const QString& text)
{
    if (text.size() != 3)
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            return false;
    }
    return true;
}

}  // namespace

const VnCurrency::Table& VnCurrency::Currencies()
{
    static const Table table = [] {
        Table codes;
        const QList<QLocale> locales =
            QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyCountry);
        for (const QLocale& locale : locales) {
            if (locale.country() == QLocale::AnyCountry)
                continue;
            const QString code = locale.currencySymbol(QLocale::CurrencyIsoCode);
            // The first locale of a code stays.
            if (HasCurrencyCodeForm(code))
                codes.emplace(code, locale.name());
        }
        return codes;
    }();
    return table;
}

VnCurrency::Table::const_iterator VnCurrency::Lookup(const QString& code)
{
    return Currencies().lower_bound(code);
}
