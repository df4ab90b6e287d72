#include "VnTestLocales.h"
#include "VnTestSupport.h"

#include "VnNamedObject.h"
#include "application/VnLanguagePriorities.h"
#include "base/VnException.h"
#include "formats/VnLocaleId.h"
#include "model/VnModel.h"
#include "objects/InterfaceLanguageGuard.h"
#include "objects/LocaleCodePageGuard.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnSymbolTable.h"
#include "undo/VnUndoManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTextCodec>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <stdexcept>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// --- construction and AdoptLocale

TEST(LocaleSetup, SymbolTableOwnsTheModelsCollection)
{
    VnModel model;
    VnSymbolTable::LocaleCollection* locales = model.SymbolTable()->Locales();
    ASSERT_NE(locales, nullptr);
    EXPECT_EQ(locales->Owner(), model.SymbolTable());
    EXPECT_TRUE(locales->Locales().isEmpty());
    EXPECT_EQ(VnLocaleId::Of(locales->DefaultLocale()), Id("en", "GB"));
    EXPECT_EQ(locales->CurrentLocale(), locales->DefaultLocale());
    EXPECT_EQ(locales->NeutralLocale(), model.FindLocale(VnLocaleId()));
    EXPECT_EQ(locales->Find(Id("en"), true), locales->DefaultLocale());
    EXPECT_EQ(locales->Find(Id("en"), false), nullptr);
}

TEST(LocaleSetup, AdoptLocaleKeepsTheDocumentsLocaleOfTheLanguage)
{
    struct Case {
        const char* name;
        QVector<const char*> listed;  // the document's locales before
        const char* adopted;
        const char* current;  // afterwards
        QVector<const char*> after;
    };
    const Case cases[] = {
        {"new language is inserted", {}, "de_DE", "de_DE", {"de_DE"}},
        {"listed language keeps its locale", {"fr_FR", "de_AT", "de_DE"}, "de_CH", "de_AT", {"fr_FR", "de_AT", "de_DE"}},
        {"the default locale's id is listed", {}, "en_GB", "en_GB", {"en_GB"}},
        {"English of another region becomes the default", {"fr_FR"}, "en_US", "en_US", {"fr_FR", "en_US"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool flag : {false, true}) {
            VnModel model;
            VnLocaleCollection* locales = model.SymbolTable()->Locales();
            for (const char* name : c.listed)
                locales->InsertLocale(Locale(name), true);
            VnModel::SetUserChangeFlag(flag);
            locales->AdoptLocale(Locale(c.adopted));
            EXPECT_EQ(VnModel::UserChangeFlag(), flag);
            EXPECT_EQ(locales->CurrentLocale(), Locale(c.current));
            QVector<const VnLocaleInfo*> after;
            for (const char* name : c.after)
                after.append(Locale(name));
            EXPECT_EQ(locales->Locales(), after);
        }
    }
    VnModel::SetUserChangeFlag(false);

    VnModel model;
    VnLocaleCollection* locales = model.SymbolTable()->Locales();
    locales->AdoptLocale(Locale("en_US"));
    EXPECT_EQ(locales->DefaultLocale(), Locale("en_US"));
    // The neutral locale is not listed; it becomes current as it is.
    locales->AdoptLocale(nullptr);
    EXPECT_EQ(locales->CurrentLocale(), locales->NeutralLocale());
    EXPECT_EQ(locales->Locales().size(), 1);
}

// --- the code-page guard

TEST(LocaleSetup, AnsiCodePages)
{
    struct Case {
        const char* language;
        const char* region;
        int codePage;
    };
    const Case cases[] = {
        {"cs", "CZ", 1250}, {"pl", "", 1250},   {"ru", "RU", 1251}, {"uk", "UA", 1251}, {"de", "DE", 1252},
        {"en", "GB", 1252}, {"pt", "BR", 1252}, {"el", "GR", 1253}, {"tr", "TR", 1254}, {"he", "IL", 1255},
        {"ar", "SA", 1256}, {"fa", "IR", 1256}, {"lt", "LT", 1257}, {"vi", "VN", 1258}, {"th", "TH", 874},
        {"ja", "JP", 932},  {"ko", "KR", 949},  {"zh", "CN", 936},  {"zh", "SG", 936},  {"zh", "", 936},
        {"zh", "TW", 950},  {"zh", "HK", 950},  {"sr", "RS", 1251}, {"sr", "ME", 1250}, {"az", "AZ", 1254},
        {"uz", "UZ", 1254}, {"uz", "AF", -1},   {"zh", "XX", -1},   {"hi", "IN", -1},   {"xx", "", -1},
        {"", "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + "_" + c.region);
        EXPECT_EQ(LocaleCodePageGuard::AnsiCodePage(Id(c.language, c.region)), c.codePage);
    }
}

class CodePageGuardTest : public ::testing::Test
{
protected:
    CodePageGuardTest() : locales(model.SymbolTable()->Locales()), codec(QTextCodec::codecForLocale()) {}
    ~CodePageGuardTest() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        QTextCodec::setCodecForLocale(codec);
    }

    void MakeCurrent(const char* name) { locales->SetCurrentLocale(locales->InsertLocale(Locale(name), true)); }
    void ExpectUnchanged() const
    {
        EXPECT_EQ(QLocale().name(), QStringLiteral("en_GB"));
        EXPECT_EQ(QTextCodec::codecForLocale(), codec);
    }

    VnModel model;
    VnLocaleCollection* locales;
    QTextCodec* const codec;
};

TEST_F(CodePageGuardTest, WindowsCodePagesChangeLocaleAndCodecForTheScope)
{
    struct Case {
        const char* locale;
        const char* qlocale;
        const char* codec;
    };
    const Case cases[] = {
        {"de_DE", "de_DE", "windows-1252"},
        {"cs_CZ", "cs_CZ", "windows-1250"},
        {"pl", "pl_PL", "windows-1250"},
        {"vi_VN", "vi_VN", "windows-1258"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        MakeCurrent(c.locale);
        {
            LocaleCodePageGuard guard(locales);
            EXPECT_EQ(QLocale().name(), QLatin1String(c.qlocale));
            ASSERT_NE(QTextCodec::codecForLocale(), nullptr);
            EXPECT_EQ(QTextCodec::codecForLocale()->name(), QByteArray(c.codec));
        }
        ExpectUnchanged();
    }
}

TEST_F(CodePageGuardTest, OtherCodePagesChangeNothing)
{
    for (const char* name : {"ja_JP", "zh_CN", "th_TH", "hi_IN"}) {
        SCOPED_TRACE(name);
        MakeCurrent(name);
        LocaleCodePageGuard guard(locales);
        ExpectUnchanged();
    }
    locales->AdoptLocale(nullptr);
    LocaleCodePageGuard guard(locales);
    ExpectUnchanged();
}

TEST_F(CodePageGuardTest, NestedGuardsAndExceptionsRestoreEverything)
{
    const VnLocaleInfo* french = locales->InsertLocale(Locale("fr_FR"), true);
    MakeCurrent("de_DE");
    try {
        LocaleCodePageGuard outer(locales);
        outer.SetLocaleToRestore(french);
        MakeCurrent("cs_CZ");
        {
            LocaleCodePageGuard inner(locales);
            EXPECT_EQ(QLocale().name(), QStringLiteral("cs_CZ"));
            EXPECT_EQ(QTextCodec::codecForLocale()->name(), QByteArray("windows-1250"));
        }
        EXPECT_EQ(QLocale().name(), QStringLiteral("de_DE"));
        EXPECT_EQ(QTextCodec::codecForLocale()->name(), QByteArray("windows-1252"));
        throw std::runtime_error("paste failed");
    } catch (const std::runtime_error&) {
    }
    ExpectUnchanged();
    EXPECT_EQ(locales->CurrentLocale(), french);

    // A locale to restore that left the document meanwhile is not made current.
    MakeCurrent("de_DE");
    {
        LocaleCodePageGuard guard(locales);
        guard.SetLocaleToRestore(french);
        locales->RemoveLocale(french);
    }
    EXPECT_EQ(locales->CurrentLocale(), Locale("de_DE"));
}

// --- the interface-language guard

class LanguageGuardTest : public ::testing::Test
{
protected:
    LanguageGuardTest() : locales(model.SymbolTable()->Locales())
    {
        Vn::Kernel::SetLanguagePriorities({QStringLiteral("fr_FR"), QStringLiteral("en_GB")}, true);
        Vn::Kernel::SetLanguagePrioritiesHandler([this](const QStringList& names) { applied.append(names.join('|')); });
        german = locales->InsertLocale(Locale("de_CH"), true);
    }
    ~LanguageGuardTest() override
    {
        Vn::Kernel::SetLanguagePrioritiesHandler({});
        Vn::Kernel::SetLanguagePriorities({}, true);
    }

    VnModel model;
    VnLocaleCollection* locales;
    const VnLocaleInfo* german = nullptr;
    QStringList applied;
};

TEST_F(LanguageGuardTest, SwitchesLanguagesAndCurrentLocaleForTheScope)
{
    const VnLocaleInfo* before = locales->CurrentLocale();
    try {
        InterfaceLanguageGuard guard(locales, {german, Locale("en")});
        EXPECT_EQ(Vn::Kernel::LanguagePriorities(), QStringList({"deCH", "en"}));
        EXPECT_EQ(locales->CurrentLocale(), german);
        {
            InterfaceLanguageGuard inner(locales, {locales->DefaultLocale()});
            EXPECT_EQ(Vn::Kernel::LanguagePriorities(), QStringList({"enGB"}));
        }
        EXPECT_EQ(Vn::Kernel::LanguagePriorities(), QStringList({"deCH", "en"}));
        EXPECT_EQ(locales->CurrentLocale(), german);
        throw std::runtime_error("export failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Vn::Kernel::LanguagePriorities(), QStringList({"frFR", "enGB"}));
    EXPECT_EQ(locales->CurrentLocale(), before);
    EXPECT_EQ(applied, QStringList({"deCH|en", "enGB", "deCH|en", "frFR|enGB"}));
}

TEST_F(LanguageGuardTest, RefusedLocalesChangeNothing)
{
    EXPECT_THROW(InterfaceLanguageGuard(locales, {}), VnSystemException);
    // The first locale must belong to the document.
    EXPECT_THROW(InterfaceLanguageGuard(locales, {Locale("sv_SE"), german}), VnSystemException);
    EXPECT_TRUE(applied.isEmpty());
    EXPECT_EQ(Vn::Kernel::LanguagePriorities(), QStringList({"frFR", "enGB"}));
    EXPECT_EQ(locales->CurrentLocale(), locales->DefaultLocale());
}

TEST_F(LanguageGuardTest, PrioritiesAreNormalisedAndOnlyForcedListsDropNames)
{
    Vn::Kernel::SetLanguagePriorities({"de_CH", "", "1x", "nb-NO", "en"}, true);
    EXPECT_EQ(Vn::Kernel::LanguagePriorities(), QStringList({"deCH", "nbNO", "en"}));
    Vn::Kernel::SetLanguagePriorities({"deCH"}, false);
    EXPECT_EQ(Vn::Kernel::LanguagePriorities(), QStringList({"deCH", "nbNO", "en"}));
    Vn::Kernel::SetLanguagePriorities({"en", "sv_SE", "nbNO", "de_CH"}, false);
    EXPECT_EQ(Vn::Kernel::LanguagePriorities(), QStringList({"en", "svSE", "nbNO", "deCH"}));
}

// --- built-in names files

class NamesFileTest : public ::testing::Test
{
protected:
    NamesFileTest()
        : shippedFolder(dir.filePath(QStringLiteral("shipped"))), workingFolder(dir.filePath(QStringLiteral("working"))),
          manager(&model), locales(model.SymbolTable()->Locales())
    {
        QDir().mkpath(shippedFolder);
        QDir().mkpath(workingFolder);
        model.SetBuiltInNamesFolders(shippedFolder, workingFolder);
    }

    static void Write(const QString& path, const QByteArray& content)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(content), content.size());
    }
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Every file below the temporary folder.
    QStringList Files() const
    {
        QStringList files;
        for (const QString& folder : {shippedFolder, workingFolder})
            files += QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        files += QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        return files;
    }
    QString Shipped(const char* language) const { return model.BuiltInNamesFilePath(QLatin1String(language)); }
    QString Working(const char* language) const { return model.WorkingNamesFilePath(QLatin1String(language)); }
    QString Message(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const VnUserException& e) {
            return e.Message();
        }
        return QStringLiteral("<no exception>");
    }

    QTemporaryDir dir;
    const QString shippedFolder;
    const QString workingFolder;
    VnModel model;
    VnUndoManager manager;
    VnLocaleCollection* locales;
};

TEST_F(NamesFileTest, RestoreReplacesTheWorkingCopyAndIsUndoneByTheRecordedCommand)
{
    ASSERT_TRUE(dir.isValid());
    EXPECT_EQ(Shipped("de"), QDir::toNativeSeparators(shippedFolder + QStringLiteral("/builtin_de.xml")));
    EXPECT_EQ(Working("de"), QDir::toNativeSeparators(workingFolder + QStringLiteral("/builtin_de.xml")));
    Write(Shipped("de"), "<translation lan=\"de\">shipped</translation>");

    // No working copy yet.
    locales->RestoreBuiltInNamesFile(Locale("de_DE"));
    EXPECT_EQ(Read(Working("de")), QByteArray("<translation lan=\"de\">shipped</translation>"));

    // The caller records the working copy's content first; undo writes it back.
    Write(Working("de"), "<translation lan=\"de\">edited</translation>");
    manager.Add(VnPtr<VnUndoUnit>(new VnLocaleCollection::RestoreBuiltInFileCommand(Working("de"))));
    locales->RestoreBuiltInNamesFile(Locale("de_AT"));
    EXPECT_EQ(Read(Working("de")), QByteArray("<translation lan=\"de\">shipped</translation>"));
    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(Read(Working("de")), QByteArray("<translation lan=\"de\">edited</translation>"));
    EXPECT_EQ(Read(Shipped("de")), QByteArray("<translation lan=\"de\">shipped</translation>"));
    EXPECT_EQ(Files(), QStringList({"builtin_de.xml", "builtin_de.xml", "shipped", "working"}));
}

TEST_F(NamesFileTest, LanguageTextsThatAreNoLanguageCodesAreRefused)
{
    ASSERT_TRUE(dir.isValid());
    Write(Working("de"), "kept");
    const QStringList before = Files();
    // Locales that documents can carry; their language texts are parsed from the name.
    for (const char* name : {"../x", "e", "_/../../etc", "e_DE", "abcdefghi"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(locales->RestoreBuiltInNamesFile(Locale(name)), VnUserException);
    }
    EXPECT_THROW(locales->RestoreBuiltInNamesFile(nullptr), VnUserException);
    // The host's paths refuse raw texts too.
    for (const char* language : {"en/../../", "../x", "e", "de\\x", "d e", "déu"}) {
        SCOPED_TRACE(language);
        EXPECT_THROW(model.BuiltInNamesFilePath(QString::fromUtf8(language)), VnUserException);
        EXPECT_THROW(model.WorkingNamesFilePath(QString::fromUtf8(language)), VnUserException);
    }
    EXPECT_EQ(Files(), before);
    EXPECT_EQ(Read(Working("de")), QByteArray("kept"));
}

TEST_F(NamesFileTest, MissingOrUnreadableShippedFileLeavesTheWorkingCopy)
{
    ASSERT_TRUE(dir.isValid());
    Write(Working("de"), "kept");
    EXPECT_EQ(Message([&] { locales->RestoreBuiltInNamesFile(Locale("de")); }),
              QStringLiteral("Cannot read original file %1.").arg(Shipped("de")));

    // A folder in the shipped file's place.
    ASSERT_TRUE(QDir().mkpath(Shipped("de")));
    EXPECT_EQ(Message([&] { locales->RestoreBuiltInNamesFile(Locale("de")); }),
              QStringLiteral("Cannot read original file %1.").arg(Shipped("de")));
    ASSERT_TRUE(QDir(Shipped("de")).removeRecursively());

    // The superuser reads any file.
    if (geteuid() != 0) {
        Write(Shipped("de"), "shipped");
        ASSERT_TRUE(QFile::setPermissions(Shipped("de"), QFileDevice::WriteOwner));
        EXPECT_EQ(Message([&] { locales->RestoreBuiltInNamesFile(Locale("de")); }),
                  QStringLiteral("Cannot read original file %1.").arg(Shipped("de")));
    }
    EXPECT_EQ(Read(Working("de")), QByteArray("kept"));
}

TEST_F(NamesFileTest, FailingCopyLeavesTheWorkingCopyIntactAndRaises)
{
    ASSERT_TRUE(dir.isValid());
    const QByteArray shipped(64 * 1024, 'x');
    Write(Shipped("de"), shipped);
    Write(Working("de"), "kept");
    const QStringList before = Files();

    // The copy fails half-way: files may not grow beyond 1 KiB.
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit small{1024, limit.rlim_max};
    void (*const previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString message = Message([&] { locales->RestoreBuiltInNamesFile(Locale("de_DE")); });
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(message, QStringLiteral("Unable to copy original file %1 to %2.")
                           .arg(Shipped("de"), QDir::toNativeSeparators(workingFolder)));
    EXPECT_EQ(Read(Working("de")), QByteArray("kept"));
    EXPECT_EQ(Files(), before);

    // Without the working folder nothing is created.
    ASSERT_TRUE(QDir(workingFolder).removeRecursively());
    EXPECT_THROW(locales->RestoreBuiltInNamesFile(Locale("de_DE")), VnUserException);
    EXPECT_FALSE(QFileInfo::exists(workingFolder));
}

}  // namespace
