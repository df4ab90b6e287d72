#include "model/VnModel.h"

#include "base/VnException.h"
#include "base/VnFolders.h"
#include "formats/VnLocaleId.h"
#include "formats/VnLocaleInfo.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnSymbolTable.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// "builtin_<language>.xml"; anything but a language code is refused, so that no text of a
// document can lead the path out of its folder.
QString NamesFileName(const QString& language)
{
    if (!VnLocaleId::IsLanguageCode(language))
        throw VnUserException(QCoreApplication::translate("exception", "\"%1\" is not a language code.").arg(language));
    return QStringLiteral("builtin_") + language + QStringLiteral(".xml");
}

QString PathIn(const QString& folder, const QString& name)
{
    return QDir::toNativeSeparators(QDir::fromNativeSeparators(folder) + QLatin1Char('/') + name);
}

}  // namespace

const VnLocaleInfo* VnModel::FindLocale(const VnLocaleId& id) const
{
    return VnLocaleInfo::Acquire(const_cast<VnModel*>(this), id);
}

void VnModel::AddLocaleToRelease(const VnLocaleInfo* locale)
{
    mLocalesToRelease.append(locale);
}

void VnModel::EndChange()
{
    const QVector<const VnLocaleInfo*> locales = std::exchange(mLocalesToRelease, {});
    VnLocaleCollection* collection = mSymbolTable ? mSymbolTable->Locales() : nullptr;
    if (!collection)
        return;
    for (const VnLocaleInfo* locale : locales)
        collection->ReleaseAcquiredLocale(locale);
}

QString VnModel::BuiltInNamesFilePath(const QString& language) const
{
    const QString name = NamesFileName(language);
    return PathIn(mShippedNamesFolder.isEmpty() ? Vn::Kernel::InstallationTranslationsFolder(name) : mShippedNamesFolder,
                  name);
}

QString VnModel::WorkingNamesFilePath(const QString& language) const
{
    const QString name = NamesFileName(language);
    return PathIn(mWorkingNamesFolder.isEmpty() ? Vn::Kernel::TranslationsFolder() : mWorkingNamesFolder, name);
}

void VnModel::SetBuiltInNamesFolders(const QString& shipped, const QString& working)
{
    mShippedNamesFolder = shipped;
    mWorkingNamesFolder = working;
}
