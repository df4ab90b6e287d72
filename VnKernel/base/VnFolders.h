#pragma once

#include <QString>

#include <memory>

class QSettings;

namespace Vn::Kernel {

// The per-user data folder: the roaming application-data folder (the first documents folder
// when there is none) + "/Kelvaron/Orvo", in native separators. Not created here.
QString UserDataFolder();

// Folders under the user data folder, in native separators; the first three are the defaults
// of the settings "TemplateDir", "PeriodicSaveDir" and "EmergencySaveDir".
QString TemplatesFolder();
QString PeriodicSavesFolder();
QString EmergencySavesFolder();
QString EncryptionKeysFolder();
// The user's own translations.
QString TranslationsFolder();
// "<user data folder>/Exchange Rates.ddb".
QString ExchangeRatesFile();

// The installed translations folder for a translation file name: "<program folder>/translations"
// for names beginning with "qt_", else "Translations" in the installation folder.
QString InstallationTranslationsFolder(const QString& fileName);
// "<installation folder>/Samples", in native separators.
QString SamplesFolder();
// A help file under "<installation folder>/Help": with web "index.html" or "index_<language>.html",
// else "Kelvaron Orvo Help[_<language>]" + ".bin" for a package or ".chm"; native separators.
QString HelpFilePath(const QString& language, bool web, bool package);

// The system's writable temporary folder, in native separators.
QString TempFolder();

// "https://<web host>/<page>"; the host is the setting "WebHost".
QString WebPageAddress(const QString& page);

// The settings store under the application's organisation and application names.
std::unique_ptr<QSettings> ApplicationSettings();

// The folder settings as stored, or their default folders when they are missing.
QString TemplateDirSetting();
QString PeriodicSaveDirSetting();
QString EmergencySaveDirSetting();

}  // namespace Vn::Kernel
