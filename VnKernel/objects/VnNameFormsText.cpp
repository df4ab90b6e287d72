#include "objects/VnNameForms.h"

#include "VnNamedObject.h"
#include "base/VnException.h"
#include "formats/VnLocaleInfo.h"

#include <QCoreApplication>

namespace {

constexpr QChar Separator('&');
constexpr QChar Quote('\'');

// Forms 0 to 3 are the ones a user writes; the generated form is never read from text.
constexpr int WrittenFormCount = 4;

}  // namespace

QString VnNameForms::ToText(bool languagePrefix) const
{
    QString text;
    if (languagePrefix) {
        const QString language = VnNamedObject::LocaleName(mLocale).section(QLatin1Char('_'), 0, 0);
        text += QLatin1Char('_') + language + QLatin1Char('_');
    }
    int separators = 0;
    for (int form = 0; form < FormCount; ++form) {
        if (mTexts[form].isEmpty())
            continue;
        for (; separators < form; ++separators)
            text += Separator;
        text += VnLocaleInfo::QuotedPlainName(mTexts[form]);
    }
    return text;
}

void VnNameForms::FromText(const QString& text)
{
    // Read into a copy, so that a text that raises leaves the record as it was.
    std::array<QString, FormCount> texts;
    int form = 0;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        QString& current = texts[static_cast<size_t>(form)];
        if (quoted) {
            if (c != Quote) {
                current += c;
            } else if (i + 1 < text.size() && text.at(i + 1) == Quote) {
                current += Quote;
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == Separator) {
            if (++form >= WrittenFormCount)
                throw VnUserException(QCoreApplication::translate("exception", "Too many name forms."));
        } else if (c == Quote && current.isEmpty()) {
            quoted = true;
        } else {
            current += c;
        }
    }
    mTexts = std::move(texts);
}
