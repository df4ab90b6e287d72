#include "base/VnFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace {

const char* const kDefaultWebHost = "www.kelvaron.com";

// The shell's roaming application-data folder, or the first documents folder when that is empty.
QString RoamingDataFolder()
{
    QString folder = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation).value(0);
    if (folder.isEmpty())
        folder = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation).value(0);
    return QDir::fromNativeSeparators(folder);
}

QString UserDataPath()
{
    return RoamingDataFolder() + QStringLiteral("/Kelvaron/Orvo");
}

QString UserDataSubfolder(const QString& name)
{
    return QDir::toNativeSeparators(UserDataPath() + QLatin1Char('/') + name);
}

QString ProgramFolder()
{
    return QCoreApplication::applicationDirPath();
}

// The installation holds the program's folder.
QString InstallationFolder()
{
    return QDir::cleanPath(ProgramFolder() + QStringLiteral("/.."));
}

QString SettingOrDefault(const char* key, const QString& fallback)
{
    return Vn::Kernel::ApplicationSettings()->value(QLatin1String(key), fallback).toString();
}

}  // namespace

namespace Vn::Kernel {

QString UserDataFolder()
{
    return QDir::toNativeSeparators(UserDataPath());
}

QString TemplatesFolder()
{
    return UserDataSubfolder(QStringLiteral("Templates"));
}

QString PeriodicSavesFolder()
{
    return UserDataSubfolder(QStringLiteral("Periodic saves"));
}

QString EmergencySavesFolder()
{
    return UserDataSubfolder(QStringLiteral("Emergency saves"));
}

QString EncryptionKeysFolder()
{
    return UserDataSubfolder(QStringLiteral("Encryption keys"));
}

QString TranslationsFolder()
{
    return UserDataSubfolder(QStringLiteral("Translations"));
}

QString ExchangeRatesFile()
{
    return UserDataSubfolder(QStringLiteral("Exchange Rates.ddb"));
}

QString InstallationTranslationsFolder(const QString& fileName)
{
    if (fileName.startsWith(QLatin1String("qt_")))
        return ProgramFolder() + QStringLiteral("/translations");
    return InstallationFolder() + QStringLiteral("/Translations");
}

QString SamplesFolder()
{
    return QDir::toNativeSeparators(InstallationFolder() + QStringLiteral("/Samples"));
}

QString HelpFilePath(const QString& language, bool web, bool package)
{
    const QString suffix = language.isEmpty() ? QString() : QLatin1Char('_') + language;
    QString name;
    if (web)
        name = QStringLiteral("index%1.html").arg(suffix);
    else
        name = QStringLiteral("Kelvaron Orvo Help%1%2")
                   .arg(suffix, package ? QStringLiteral(".bin") : QStringLiteral(".chm"));
    return QDir::toNativeSeparators(InstallationFolder() + QStringLiteral("/Help/") + name);
}

QString TempFolder()
{
    return QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::TempLocation));
}

QString WebPageAddress(const QString& page)
{
    return QStringLiteral("https://%1/%2").arg(SettingOrDefault("WebHost", QLatin1String(kDefaultWebHost)), page);
}

std::unique_ptr<QSettings> ApplicationSettings()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QCoreApplication::organizationName(), QCoreApplication::applicationName());
}

QString TemplateDirSetting()
{
    return SettingOrDefault("TemplateDir", TemplatesFolder());
}

QString PeriodicSaveDirSetting()
{
    return SettingOrDefault("PeriodicSaveDir", PeriodicSavesFolder());
}

QString EmergencySaveDirSetting()
{
    return SettingOrDefault("EmergencySaveDir", EmergencySavesFolder());
}

}  // namespace Vn::Kernel
