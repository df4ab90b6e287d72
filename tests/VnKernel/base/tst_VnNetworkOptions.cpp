#include "base/VnCredentialStore.h"
#include "base/VnCredentials.h"
#include "base/VnNetworkOptions.h"
#include "base/VnSslErrors.h"

#include "VnTestSupport.h"

#include <QAuthenticator>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The settings stores in a temporary folder, an in-memory vault, and an environment without proxy
// variables whose home is the temporary folder; all restored afterwards.
class NetworkOptionsTest : public ::testing::Test
{
protected:
    static constexpr const char* Variables[] = {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY",
                                                "no_proxy",   "NO_PROXY",   "HOME"};

    void SetUp() override
    {
        ASSERT_TRUE(mDir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, mDir.filePath(QStringLiteral("native")));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, mDir.filePath(QStringLiteral("ini")));
        for (const char* name : Variables) {
            mSaved.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
            qunsetenv(name);
        }
        qputenv("HOME", mDir.filePath(QStringLiteral("home")).toLocal8Bit());
        Vn::Kernel::SetPersistentCredentialStore(std::make_shared<VnMemoryCredentialStore>(QStringLiteral("Vault")));
        Vn::Kernel::SessionCredentialStore().Clear();
    }
    void TearDown() override
    {
        for (const Saved& saved : mSaved) {
            if (saved.set)
                qputenv(saved.name, saved.value);
            else
                qunsetenv(saved.name);
        }
        const QString standard = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, standard);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, standard);
        Vn::Kernel::SessionCredentialStore().Clear();
    }

    static std::unique_ptr<QSettings> Store(QSettings::Format format)
    {
        auto store = std::make_unique<QSettings>(format, QSettings::UserScope, QCoreApplication::organizationName(),
                                                 QCoreApplication::applicationName());
        store->beginGroup(QStringLiteral("Network Options"));
        return store;
    }

    static VnNetworkOptions Options(int32_t mode, int32_t kind, const QString& address, const QString& bypass)
    {
        VnNetworkOptions options;
        options.mMode = mode;
        options.mProxyKind = kind;
        options.mProxyAddress = address;
        options.mBypassList = bypass;
        return options;
    }

    static VnNetworkOptions Read()
    {
        VnNetworkOptions options = Options(4, 2, QStringLiteral("stale"), QStringLiteral("stale"));
        Vn::Kernel::SystemProxySettings(options);
        return options;
    }

    struct Saved
    {
        const char* name;
        bool set;
        QByteArray value;
    };
    QTemporaryDir mDir;
    std::vector<Saved> mSaved;
};

TEST_F(NetworkOptionsTest, SaveAndReadRoundTrip)
{
    struct Case
    {
        VnNetworkOptions saved;
        VnNetworkOptions read;
        QStringList keys;  // in both stores, sorted
    };
    const QString list = QStringLiteral("http=proxy:8080;https=proxy:8443");
    const QString script = QStringLiteral("http://config/proxy.pac");
    const QString bypass = QStringLiteral("*.local;<local>");
    const Case cases[] = {
        {Options(1, 1, list, bypass), Options(1, 1, list, bypass),
         {QStringLiteral("ProxyBypassUrlList"), QStringLiteral("ProxyUrlList"), QStringLiteral("mode")}},
        {Options(1, 2, script, QString()), Options(1, 2, script, QString()),
         {QStringLiteral("ProxyScriptUrl"), QStringLiteral("mode")}},
        // No proxy, or a proxy without address: the bypass list is not kept.
        {Options(3, 0, list, bypass), Options(3, 0, QString(), QString()), {QStringLiteral("mode")}},
        {Options(1, 1, QString(), bypass), Options(1, 0, QString(), QString()), {QStringLiteral("mode")}},
        {Options(0, 1, list, QString()), Options(0, 1, list, QString()),
         {QStringLiteral("ProxyUrlList"), QStringLiteral("mode")}},
    };
    // Each case is saved over the previous one, so keys that no longer apply must go.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved.mProxyKind * 10 + c.saved.mMode);
        c.saved.Save();
        const VnNetworkOptions read = Read();
        EXPECT_EQ(read.mMode, c.read.mMode);
        EXPECT_EQ(read.mProxyKind, c.read.mProxyKind);
        EXPECT_EQ(read.mProxyAddress, c.read.mProxyAddress);
        EXPECT_EQ(read.mBypassList, c.read.mBypassList);
        for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
            QStringList keys = Store(format)->childKeys();
            keys.sort();
            EXPECT_EQ(keys, c.keys);
        }
    }
    // Two separate files.
    EXPECT_TRUE(QFile::exists(mDir.filePath(QStringLiteral("native/Kelvaron/Orvo.conf"))));
    EXPECT_TRUE(QFile::exists(mDir.filePath(QStringLiteral("ini/Kelvaron/Orvo.ini"))));
}

TEST_F(NetworkOptionsTest, NativeStoreComesFirstAndTheIniStoreFillsGaps)
{
    {
        auto native = Store(QSettings::NativeFormat);
        native->setValue(QStringLiteral("mode"), 3);
        auto ini = Store(QSettings::IniFormat);
        ini->setValue(QStringLiteral("mode"), 2);
        ini->setValue(QStringLiteral("ProxyUrlList"), QStringLiteral("http=ini:1"));
        ini->setValue(QStringLiteral("ProxyBypassUrlList"), QStringLiteral("ini.bypass"));
    }
    VnNetworkOptions read = Read();
    EXPECT_EQ(read.mMode, 3);
    EXPECT_EQ(read.mProxyKind, VnNetworkOptions::FixedProxy);
    EXPECT_EQ(read.mProxyAddress, QStringLiteral("http=ini:1"));
    EXPECT_EQ(read.mBypassList, QStringLiteral("ini.bypass"));

    // An empty URL list falls to the script address.
    Store(QSettings::NativeFormat)->setValue(QStringLiteral("ProxyUrlList"), QString());
    Store(QSettings::NativeFormat)->setValue(QStringLiteral("ProxyScriptUrl"), QStringLiteral("http://pac"));
    read = Read();
    EXPECT_EQ(read.mProxyKind, VnNetworkOptions::ProxyScript);
    EXPECT_EQ(read.mProxyAddress, QStringLiteral("http://pac"));

    // A missing mode, one outside 0 to 4, or no number reads as 0.
    const QVariant modes[] = {QVariant(), 5, 2147483647, -1, QStringLiteral("two")};
    for (const QVariant& mode : modes) {
        SCOPED_TRACE(mode.toString().toStdString());
        for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
            if (mode.isValid())
                Store(format)->setValue(QStringLiteral("mode"), mode);
            else
                Store(format)->remove(QStringLiteral("mode"));
        }
        EXPECT_EQ(Read().mMode, 0);
    }
}

TEST_F(NetworkOptionsTest, ManualProxyListValidation)
{
    struct Case
    {
        const char* list;
        const char* error;
    };
    const Case cases[] = {
        {"http=proxy:8080", ""},
        {"http=proxy:8080;https=secure.example.com:443", ""},
        {"http=http://proxy:3128/ ftp=10.0.0.1", ""},
        {"https=[::1]:8443", ""},
        {"", ""},
        {"proxy:8080", "Invalid proxy format: proxy:8080. Expected: <scheme>=<url>"},
        {"http=proxy:8080;=other:1", "Invalid proxy format: =other:1. Expected: <scheme>=<url>"},
        {"http=", "Invalid proxy format: http=. Expected: <scheme>=<url>"},
        {"http=proxy:80a", "Invalid proxy port: 80a"},
        {"http=proxy:0", "Invalid proxy port: 0"},
        {"http=proxy:65536", "Invalid proxy port: 65536"},
        {"http=proxy:", "Invalid proxy port: "},
        {"http=:8080", "Invalid proxy: http=:8080"},
        {"http=bad host:1", "Invalid proxy format: host:1. Expected: <scheme>=<url>"},
        {"http=pro%xy:1", "Invalid proxy: http=pro%xy:1"},
        {"https=[::1:8443", "Invalid proxy: https=[::1:8443"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(Vn::Kernel::ProxyListError(QString::fromUtf8(c.list)), QString::fromUtf8(c.error));
        const VnNetworkOptions::Settings settings =
            Options(1, 1, QString::fromUtf8(c.list), QStringLiteral("b")).EffectiveSettings(1);
        EXPECT_EQ(settings.Error, QString::fromUtf8(c.error));
        EXPECT_EQ(settings.Kind, 1);
        EXPECT_EQ(settings.Address, QString::fromUtf8(c.list));
        EXPECT_EQ(settings.Bypass, QStringLiteral("b"));
    }
}

TEST_F(NetworkOptionsTest, EffectiveSettingsOfTheModes)
{
    const VnNetworkOptions options = Options(1, 2, QStringLiteral("http://pac"), QStringLiteral("x"));
    for (const int32_t mode : {0, 4}) {
        const VnNetworkOptions::Settings settings = options.EffectiveSettings(mode);
        EXPECT_EQ(settings.Kind, 0);
        EXPECT_TRUE(settings.Address.isEmpty() && settings.Bypass.isEmpty() && settings.Error.isEmpty());
    }
    const VnNetworkOptions::Settings script = options.EffectiveSettings(1);
    EXPECT_EQ(script.Kind, 2);
    EXPECT_EQ(script.Address, QStringLiteral("http://pac"));
    EXPECT_TRUE(script.Error.isEmpty());
    EXPECT_EQ(options.EffectiveSettings(5).Error, QStringLiteral("Unkown network setting"));
    EXPECT_EQ(options.EffectiveSettings(-1).Error, QStringLiteral("Unkown network setting"));
}

TEST_F(NetworkOptionsTest, EnvironmentModes)
{
    // Without variables: a direct connection.
    for (const int32_t mode : {2, 3}) {
        const VnNetworkOptions::Settings settings = VnNetworkOptions().EffectiveSettings(mode);
        EXPECT_EQ(settings.Kind, 0);
        EXPECT_TRUE(settings.Error.isEmpty());
    }

    // Either case; user information in a variable is not shown.
    qputenv("http_proxy", "http://joe:secret@proxy.local:3128/");
    qputenv("HTTPS_PROXY", "secure.local:8443");
    qputenv("NO_PROXY", ".internal, localhost");
    for (const int32_t mode : {2, 3}) {
        SCOPED_TRACE(mode);
        const VnNetworkOptions::Settings settings = VnNetworkOptions().EffectiveSettings(mode);
        EXPECT_EQ(settings.Kind, 1);
        EXPECT_EQ(settings.Address, QStringLiteral("http=proxy.local:3128;https=secure.local:8443"));
        EXPECT_EQ(settings.Bypass, QStringLiteral(".internal;localhost"));
        EXPECT_TRUE(settings.Error.isEmpty());

        struct Case
        {
            const char* target;
            const char* proxy;
        };
        const Case cases[] = {{"http://www.example.com/a", "proxy.local:3128"},
                              {"https://www.example.com/a", "secure.local:8443"},
                              {"https://a.b.internal/", ""},
                              {"https://internal/", ""},
                              {"http://localhost:8000/", ""},
                              {"ftp://files.example.com/", ""}};
        const VnNetworkOptions options = Options(mode, 0, QString(), QString());
        for (const Case& c : cases) {
            SCOPED_TRACE(c.target);
            QString proxy = QStringLiteral("stale");
            QString error = QStringLiteral("stale");
            EXPECT_TRUE(options.ResolveProxy(QUrl(QString::fromUtf8(c.target)), proxy, error));
            EXPECT_EQ(proxy, QString::fromUtf8(c.proxy));
            EXPECT_TRUE(error.isEmpty());
        }
    }
    // Mode 0 takes them as well.
    QString proxy;
    QString error;
    EXPECT_TRUE(VnNetworkOptions().ResolveProxy(QUrl(QStringLiteral("https://example.com")), proxy, error));
    EXPECT_EQ(proxy, QStringLiteral("secure.local:8443"));

    // A variable that names no proxy.
    qputenv("http_proxy", "http://bad host:1");
    EXPECT_EQ(VnNetworkOptions().EffectiveSettings(2).Error, QStringLiteral("Unable to get Internet Explorer settings"));
    EXPECT_EQ(VnNetworkOptions().EffectiveSettings(3).Error, QStringLiteral("Unable to get default WinHTTP settings"));
    EXPECT_FALSE(Options(2, 0, QString(), QString()).ResolveProxy(QUrl(QStringLiteral("http://a.com")), proxy, error));
    EXPECT_EQ(error, QStringLiteral("Unable to get Internet Explorer settings"));
}

TEST_F(NetworkOptionsTest, ResolutionFailuresAndManualSettings)
{
    struct Case
    {
        VnNetworkOptions options;
        const char* target;
        bool ok;
        const char* proxy;
        const char* error;
    };
    const Case cases[] = {
        {Options(1, 1, QStringLiteral("http=p:1;https=s:2"), QStringLiteral("*.corp;<local>")), "https://a.com", true, "s:2", ""},
        {Options(1, 1, QStringLiteral("HTTP=p:1"), QStringLiteral("*.corp;<local>")), "http://a.com", true, "p:1", ""},
        {Options(1, 1, QStringLiteral("http=p:1;https=s:2"), QStringLiteral("*.corp;<local>")), "https://x.corp/", true, "", ""},
        {Options(1, 1, QStringLiteral("http=p:1;https=s:2"), QStringLiteral("*.corp;<local>")), "https://intranet/", true, "", ""},
        {Options(1, 1, QStringLiteral("http=p"), QString()), "https://a.com", true, "", ""},
        {Options(1, 0, QString(), QString()), "https://a.com", true, "", ""},
        {Options(1, 1, QStringLiteral("p:1"), QString()), "https://a.com", false, "",
         "Invalid proxy format: p:1. Expected: <scheme>=<url>"},
        {Options(1, 2, QStringLiteral("http://pac"), QString()), "https://a.com", false, "",
         "Unable to get default WinHTTP settings"},
        {Options(4, 0, QString(), QString()), "https://a.com", false, "", "Unable to get default WinHTTP settings"},
        {Options(7, 0, QString(), QString()), "https://a.com", false, "", "Unkown network setting"},
        {Options(1, 0, QString(), QString()), "no target", false, "", "Invalid target url: no target"},
        {Options(1, 0, QString(), QString()), "http://", false, "", "Invalid target url: http://"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        SCOPED_TRACE(c.options.mProxyAddress.toStdString());
        QString proxy = QStringLiteral("stale");
        QString error = QStringLiteral("stale");
        EXPECT_EQ(c.options.ResolveProxy(QUrl(QString::fromUtf8(c.target)), proxy, error), c.ok);
        EXPECT_EQ(proxy, QString::fromUtf8(c.proxy));
        EXPECT_EQ(error, QString::fromUtf8(c.error));
    }
}

TEST_F(NetworkOptionsTest, DetectionFailsWhenTheEnvironmentCannotBeRead)
{
    // A browser's own profile in the home folder is none of the system's settings.
    const QString root = mDir.filePath(QStringLiteral("home/.mozilla/firefox"));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/abc.default")));
    QFile profiles(root + QStringLiteral("/profiles.ini"));
    ASSERT_TRUE(profiles.open(QIODevice::WriteOnly));
    profiles.write("[Profile0]\nIsRelative=1\nPath=abc.default\nDefault=1\n");
    profiles.close();
    QFile prefs(root + QStringLiteral("/abc.default/prefs.js"));
    ASSERT_TRUE(prefs.open(QIODevice::WriteOnly));
    prefs.write("user_pref(\"network.proxy.http\", \"browser.proxy\");\n"
                "user_pref(\"network.proxy.http_port\", 3128);\n"
                "user_pref(\"network.proxy.share_proxy_settings\", true);\n"
                "user_pref(\"network.proxy.type\", 1);\n");
    prefs.close();

    // The environment cannot be used, and nothing else answers.
    qputenv("http_proxy", "http://bad host:1");
    const VnNetworkOptions detect;
    for (const char* target : {"https://example.com", "http://example.com"}) {
        SCOPED_TRACE(target);
        QString proxy = QStringLiteral("stale");
        QString error;
        EXPECT_FALSE(detect.ResolveProxy(QUrl(QString::fromUtf8(target)), proxy, error));
        EXPECT_TRUE(proxy.isEmpty());
        EXPECT_EQ(error, QStringLiteral("Unable to get default WinHTTP settings"));
    }
}

TEST_F(NetworkOptionsTest, ProxyForUrlCarriesVaultCredentials)
{
    const VnNetworkOptions options = Options(1, 1, QStringLiteral("http=proxy.corp:8080;https=bare.corp"),
                                             QStringLiteral("*.intra"));
    ASSERT_TRUE(Vn::Kernel::WriteCredentials(Vn::Kernel::ProxyCredentials, QStringLiteral("proxy.corp"),
                                             QStringLiteral("pu"), QStringLiteral("pp")));
    QString error = QStringLiteral("stale");
    const QNetworkProxy withCredentials = options.ProxyForUrl(QUrl(QStringLiteral("http://example.com/")), error);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(withCredentials.type(), QNetworkProxy::HttpProxy);
    EXPECT_EQ(withCredentials.hostName(), QStringLiteral("proxy.corp"));
    EXPECT_EQ(withCredentials.port(), 8080);
    EXPECT_EQ(withCredentials.user(), QStringLiteral("pu"));
    EXPECT_EQ(withCredentials.password(), QStringLiteral("pp"));

    // No credentials stored for this proxy; no port given.
    const QNetworkProxy bare = options.ProxyForUrl(QUrl(QStringLiteral("https://example.com/")), error);
    EXPECT_EQ(bare.type(), QNetworkProxy::HttpProxy);
    EXPECT_EQ(bare.hostName(), QStringLiteral("bare.corp"));
    EXPECT_EQ(bare.port(), 80);
    EXPECT_TRUE(bare.user().isEmpty() && bare.password().isEmpty());

    EXPECT_EQ(options.ProxyForUrl(QUrl(QStringLiteral("https://www.intra/")), error).type(), QNetworkProxy::NoProxy);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(options.ProxyForUrl(QUrl(QStringLiteral("nothing")), error).type(), QNetworkProxy::NoProxy);
    EXPECT_EQ(error, QStringLiteral("Invalid target url: nothing"));
}

TEST_F(NetworkOptionsTest, StoreProxyCredentials)
{
    const QNetworkProxy proxy(QNetworkProxy::HttpProxy, QStringLiteral("proxy.corp"), 8080);
    QAuthenticator authenticator;
    authenticator.setUser(QStringLiteral("pu"));
    authenticator.setPassword(QStringLiteral("pp"));
    QString user;
    QString password;
    EXPECT_FALSE(Vn::Kernel::StoreProxyCredentials(proxy, &authenticator, false));
    EXPECT_FALSE(Vn::Kernel::ReadCredentials(Vn::Kernel::ProxyCredentials, QStringLiteral("proxy.corp"), user, password));
    EXPECT_TRUE(Vn::Kernel::StoreProxyCredentials(proxy, &authenticator, true));
    ASSERT_TRUE(Vn::Kernel::ReadCredentials(Vn::Kernel::ProxyCredentials, QStringLiteral("proxy.corp"), user, password));
    EXPECT_EQ(user, QStringLiteral("pu"));
    EXPECT_EQ(password, QStringLiteral("pp"));
}

TEST(VnSslErrors, AcceptedListsAndAppending)
{
    const QSslError expired(QSslError::CertificateExpired);
    const QSslError untrusted(QSslError::CertificateUntrusted);
    const QSslError mismatch(QSslError::HostNameMismatch);
    QList<QSslError> accepted;
    EXPECT_FALSE(Vn::Kernel::AllSslErrorsIn({expired}, accepted));
    Vn::Kernel::AppendSslErrors(accepted, {expired, untrusted});
    EXPECT_EQ(accepted.size(), 2);
    EXPECT_TRUE(Vn::Kernel::AllSslErrorsIn({untrusted, expired}, accepted));
    EXPECT_FALSE(Vn::Kernel::AllSslErrorsIn({expired, mismatch}, accepted));
}

}  // namespace
