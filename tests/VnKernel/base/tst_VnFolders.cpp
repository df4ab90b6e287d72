#include "base/VnFolders.h"

#include "VnTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString InstallationPath()
{
    QDir dir(QCoreApplication::applicationDirPath());
    dir.cdUp();
    return dir.absolutePath();
}

// Keeps the settings of a test in a temporary folder.
class VnFoldersSettings : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mDir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, mDir.path());
    }

    void TearDown() override
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }

    QTemporaryDir mDir;
};

}  // namespace

TEST(VnFolders, UserFoldersLieUnderTheUserDataFolder)
{
    const QString userData = Vn::Kernel::UserDataFolder();
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    ASSERT_TRUE(QStandardPaths::isTestModeEnabled());
    EXPECT_EQ(userData, QDir::toNativeSeparators(dataHome + QStringLiteral("/Kelvaron/Orvo")));
    EXPECT_TRUE(QDir::isAbsolutePath(userData));

    struct Case
    {
        QString (*folder)();
        const char* name;
    };
    const Case cases[] = {
        {Vn::Kernel::TemplatesFolder, "Templates"},
        {Vn::Kernel::PeriodicSavesFolder, "Periodic saves"},
        {Vn::Kernel::EmergencySavesFolder, "Emergency saves"},
        {Vn::Kernel::EncryptionKeysFolder, "Encryption keys"},
        {Vn::Kernel::TranslationsFolder, "Translations"},
        {Vn::Kernel::ExchangeRatesFile, "Exchange Rates.ddb"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.folder(), userData + QDir::separator() + QLatin1String(c.name));
}

TEST(VnFolders, InstallationFolders)
{
    const QString program = QCoreApplication::applicationDirPath();
    const QString installation = InstallationPath();
    EXPECT_EQ(Vn::Kernel::SamplesFolder(), QDir::toNativeSeparators(installation + QStringLiteral("/Samples")));

    for (const char* name : {"qt_de.qm", "qt_"})
        EXPECT_EQ(Vn::Kernel::InstallationTranslationsFolder(QLatin1String(name)), program + QStringLiteral("/translations"))
            << name;
    for (const char* name : {"Orvo_de.qm", "builtin_de.xml", "Qt_de.qm", "", "de_qt_.qm"})
        EXPECT_EQ(Vn::Kernel::InstallationTranslationsFolder(QLatin1String(name)),
                  installation + QStringLiteral("/Translations"))
            << name;

    EXPECT_EQ(Vn::Kernel::TempFolder(), QDir::toNativeSeparators(QDir::tempPath()));
}

TEST(VnFolders, HelpFilePaths)
{
    struct Case
    {
        const char* language;
        bool web;
        bool package;
        const char* file;
    };
    const Case cases[] = {
        {"", true, false, "index.html"},
        {"", true, true, "index.html"},
        {"de", true, false, "index_de.html"},
        {"", false, false, "Kelvaron Orvo Help.chm"},
        {"", false, true, "Kelvaron Orvo Help.bin"},
        {"fr", false, false, "Kelvaron Orvo Help_fr.chm"},
        {"zh_CN", false, true, "Kelvaron Orvo Help_zh_CN.bin"},
    };
    const QString help = InstallationPath() + QStringLiteral("/Help/");
    for (const Case& c : cases)
        EXPECT_EQ(Vn::Kernel::HelpFilePath(QLatin1String(c.language), c.web, c.package),
                  QDir::toNativeSeparators(help + QLatin1String(c.file)))
            << c.language << " " << c.web << " " << c.package;
}

TEST_F(VnFoldersSettings, SettingsUseTheApplicationNames)
{
    const auto settings = Vn::Kernel::ApplicationSettings();
    EXPECT_EQ(settings->organizationName(), QStringLiteral("Kelvaron"));
    EXPECT_EQ(settings->applicationName(), QStringLiteral("Orvo"));
    EXPECT_TRUE(settings->fileName().startsWith(mDir.path() + QStringLiteral("/Kelvaron/Orvo")));
    EXPECT_EQ(settings->value(QStringLiteral("Missing"), 7).toInt(), 7);
}

TEST_F(VnFoldersSettings, FolderSettingsFallBackToTheirDefaults)
{
    EXPECT_EQ(Vn::Kernel::TemplateDirSetting(), Vn::Kernel::TemplatesFolder());
    EXPECT_EQ(Vn::Kernel::PeriodicSaveDirSetting(), Vn::Kernel::PeriodicSavesFolder());
    EXPECT_EQ(Vn::Kernel::EmergencySaveDirSetting(), Vn::Kernel::EmergencySavesFolder());

    Vn::Kernel::ApplicationSettings()->setValue(QStringLiteral("PeriodicSaveDir"), QStringLiteral("Backups"));
    EXPECT_EQ(Vn::Kernel::PeriodicSaveDirSetting(), QStringLiteral("Backups"));
    EXPECT_EQ(Vn::Kernel::TemplateDirSetting(), Vn::Kernel::TemplatesFolder());
    EXPECT_EQ(Vn::Kernel::EmergencySaveDirSetting(), Vn::Kernel::EmergencySavesFolder());

    Vn::Kernel::ApplicationSettings()->setValue(QStringLiteral("TemplateDir"), QStringLiteral("/srv/templates"));
    Vn::Kernel::ApplicationSettings()->setValue(QStringLiteral("EmergencySaveDir"), QStringLiteral("/tmp/rescue"));
    EXPECT_EQ(Vn::Kernel::TemplateDirSetting(), QStringLiteral("/srv/templates"));
    EXPECT_EQ(Vn::Kernel::EmergencySaveDirSetting(), QStringLiteral("/tmp/rescue"));
}

TEST_F(VnFoldersSettings, WebPageAddress)
{
    EXPECT_EQ(Vn::Kernel::WebPageAddress(QStringLiteral("index.php")),
              QStringLiteral("https://www.kelvaron.com/index.php"));
    Vn::Kernel::ApplicationSettings()->setValue(QStringLiteral("WebHost"), QStringLiteral("staging.kelvaron.test"));
    EXPECT_EQ(Vn::Kernel::WebPageAddress(QStringLiteral("support/faq.html")),
              QStringLiteral("https://staging.kelvaron.test/support/faq.html"));
}
