#include "objects/VnNameForms.h"

#include "formats/VnLocaleInfo.h"

#include <QCollator>

namespace {

QLocale QLocaleOf(const VnLocaleInfo* locale)
{
    return locale ? locale->Locale() : QLocale::c();
}

QString JoinedTexts(const std::array<QString, VnNameForms::FormCount>& texts)
{
    QString joined;
    for (const QString& text : texts)
        joined += text;
    return joined;
}

}  // namespace

void VnNameForms::Clear(const VnLocaleInfo* locale)
{
    for (QString& text : mTexts)
        text.clear();
    mLocale = locale;
}

VnNameEntry VnNameForms::NameOfForm(int form) const
{
    return VnNameEntry(mLocale, mTexts[form], form);
}

VnNameList VnNameForms::Expand(const QVector<VnNameForms>& records)
{
    VnNameList entries;
    for (const VnNameForms& record : records) {
        for (int form = 0; form < FormCount; ++form) {
            if (!record.mTexts[form].isEmpty())
                entries.append(record.NameOfForm(form));
        }
    }
    return entries;
}

bool VnNameForms::operator<(const VnNameForms& other) const
{
    const QLocale mine = QLocaleOf(mLocale);
    if (mLocale == other.mLocale)
        return QCollator(mine).compare(JoinedTexts(mTexts), JoinedTexts(other.mTexts)) < 0;
    const QLocale theirs = QLocaleOf(other.mLocale);
    const QString myLanguage = QLocale::languageToString(mine.language());
    const QString theirLanguage = QLocale::languageToString(theirs.language());
    if (myLanguage != theirLanguage)
        return myLanguage < theirLanguage;
    return QLocale::countryToString(mine.country()) < QLocale::countryToString(theirs.country());
}
