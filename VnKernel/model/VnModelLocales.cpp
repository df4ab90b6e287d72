#include "model/VnModel.h"

#include "base/VnException.h"
#include "base/VnFolders.h"
#include "formats/VnLocaleId.h"
#include "formats/VnLocaleInfo.h"
#include "objects/VnLocaleCollection.h"

#include <QCoreApplication>
#include <QDir>

namespace {

QString NamesFileName(const QString& language)
{
    if (!VnLocaleId::IsLanguageCode(language))
        throw VnUserException(QCoreApplication::translate("exception", "\"%1\" is not a language code.").arg(language));
    return QStringLiteral("BuiltInNames_") + language + QStringLiteral(".xml");
}

}  // namespace

const VnLocaleInfo* VnModel::FindLocale(const VnLocaleId& id) const
{
    return VnLocaleInfo::Acquire(const_cast<VnModel*>(this), id);
}

void VnModel::QueueLocaleRelease(const VnLocaleInfo* locale)
{
    mLocalesToRelease.append(locale);
}

void VnModel::EndChange()
{
    const QVector<const VnLocaleInfo*> locales = std::exchange(mLocalesToRelease, {});
    if (!mLocaleCollection)
        return;
    for (const VnLocaleInfo* locale : locales)
        mLocaleCollection->Release(locale);
}

QString VnModel::BuiltInNamesFilePath(const QString& language) const
{
    const QString name = NamesFileName(language);
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QStringLiteral("/BuiltInNames/") + name);
}

QString VnModel::WorkingNamesFilePath(const QString& language) const
{
    const QString name = NamesFileName(language);
    return QDir::toNativeSeparators(Vn::Kernel::UserDataFolder() + QStringLiteral("/BuiltInNames/") + name);
}
