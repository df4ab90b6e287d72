#include "objects/InterfaceLanguageGuard.h"

#include "application/VnLanguagePriorities.h"
#include "base/VnException.h"
#include "formats/VnLocaleId.h"
#include "objects/VnLocaleCollection.h"

InterfaceLanguageGuard::InterfaceLanguageGuard(VnLocaleCollection* collection,
                                               const QVector<const VnLocaleInfo*>& locales)
    : mCollection(collection), mLocale(collection->CurrentLocale()), mLanguages(Vn::Kernel::LanguagePriorities())
{
    if (locales.isEmpty())
        throw VnSystemException(QStringLiteral("InterfaceLanguageGuard::InterfaceLanguageGuard(): No locale."));
    QStringList names;
    for (const VnLocaleInfo* locale : locales)
        names.append(VnLocaleId::Of(locale).ToString());
    mCollection->SetCurrentLocale(locales.first());
    try {
        Vn::Kernel::SetLanguagePriorities(names, true);
    } catch (...) {
        mCollection->SetCurrentLocale(mLocale);
        throw;
    }
}

InterfaceLanguageGuard::~InterfaceLanguageGuard()
{
    // A locale that left the document meanwhile cannot become current again.
    if (mCollection->HasLocale(mLocale))
        mCollection->SetCurrentLocale(mLocale);
    Vn::Kernel::SetLanguagePriorities(mLanguages, true);
}
