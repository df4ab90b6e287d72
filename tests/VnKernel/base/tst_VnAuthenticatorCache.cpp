#include "base/VnAuthenticatorCache.h"
#include "base/VnCredentialStore.h"
#include "base/VnCredentials.h"
#include "base/VnLog.h"

#include "VnTestSupport.h"

#include <QAuthenticator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// An in-memory vault that counts its reads.
class CountingStore : public VnMemoryCredentialStore
{
public:
    CountingStore() : VnMemoryCredentialStore(QStringLiteral("Vault")) {}
    Status Read(const QString& target, QString& user, QString& password) override
    {
        ++mReads;
        return VnMemoryCredentialStore::Read(target, user, password);
    }
    int mReads = 0;
};

class AuthenticatorCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mDir.isValid());
        mVault = std::make_shared<CountingStore>();
        Vn::Kernel::SetPersistentCredentialStore(mVault);
        Vn::Kernel::SessionCredentialStore().Clear();
        Vn::Kernel::SetNetworkLogFile(mDir.filePath(QStringLiteral("net.log")));
    }
    void TearDown() override
    {
        Vn::Kernel::SetNetworkLogFile(QString());
        Vn::Kernel::SessionCredentialStore().Clear();
        Vn::Kernel::SetPersistentCredentialStore(std::make_shared<VnMemoryCredentialStore>(QStringLiteral("Vault")));
    }

    QStringList LogTexts() const
    {
        QFile file(mDir.filePath(QStringLiteral("net.log")));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        QStringList texts;
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (int i = 1; i < lines.size(); ++i)
            texts << lines[i].mid(int(strlen("[hh:mm:ss:zzz]")));
        return texts;
    }

    static bool Holds(const QAuthenticator& authenticator, const char* user, const char* password)
    {
        return authenticator.user() == QLatin1String(user) && authenticator.password() == QLatin1String(password);
    }

    QTemporaryDir mDir;
    std::shared_ptr<CountingStore> mVault;
    Vn::Kernel::AuthenticatorCache mCache;
    const QString mHost = QStringLiteral("www.example.com");
};

TEST_F(AuthenticatorCacheTest, VaultCredentialsAreUsedOnceThenRefused)
{
    ASSERT_TRUE(Vn::Kernel::WriteCredentials(Vn::Kernel::HttpCredentials, mHost, QStringLiteral("joe"),
                                             QStringLiteral("pw")));
    QAuthenticator first;
    EXPECT_TRUE(mCache.Apply(mHost, 443, QStringLiteral("realm"), &first));
    EXPECT_TRUE(Holds(first, "joe", "pw"));
    EXPECT_EQ(mVault->mReads, 1);

    // The next challenge of a new request takes them from the session, without the vault.
    QAuthenticator second;
    EXPECT_TRUE(mCache.Apply(mHost, 80, QString(), &second));
    EXPECT_TRUE(Holds(second, "joe", "pw"));
    EXPECT_EQ(mVault->mReads, 1);

    // A challenge for an authenticator that already carries them: the server refused them.
    EXPECT_FALSE(mCache.Apply(mHost, 443, QStringLiteral("realm"), &second));
    EXPECT_TRUE(Holds(second, "joe", "pw"));

    const QStringList expected = {
        QStringLiteral("Credentials in Vault: Registering credentials for Kelvaron_Orvo_http:www.example.com. User=\"joe\" Password=\"******\"."),
        QStringLiteral("Credentials in Session: Cannot find credentials for www.example.com."),
        QStringLiteral("Credentials in Vault: Accessing Kelvaron_Orvo_http:www.example.com. User=\"joe\" Password=\"******\"."),
        QStringLiteral("Credentials in Session: Accessing www.example.com. User=\"joe\" Password=\"******\"."),
        QStringLiteral("Credentials in Session: Accessing www.example.com. User=\"joe\" Password=\"******\"."),
    };
    EXPECT_EQ(LogTexts(), expected);
}

TEST_F(AuthenticatorCacheTest, UnknownHostLeavesTheAuthenticatorUnchanged)
{
    mCache.Store(mHost, 443, QString(), QStringLiteral("joe"), QStringLiteral("pw"), false);
    QAuthenticator authenticator;
    authenticator.setUser(QStringLiteral("old"));
    // Hosts are compared exactly.
    EXPECT_FALSE(mCache.Apply(QStringLiteral("WWW.example.com"), 443, QString(), &authenticator));
    EXPECT_FALSE(mCache.Apply(QStringLiteral("other.example.com"), 443, QString(), &authenticator));
    EXPECT_TRUE(Holds(authenticator, "old", ""));
    EXPECT_FALSE(mCache.Apply(mHost, 443, QString(), nullptr));
}

TEST_F(AuthenticatorCacheTest, StoreReplacesTheSessionEntryAndWritesTheVaultOnRequest)
{
    QString user;
    QString password;
    mCache.Store(mHost, 443, QString(), QStringLiteral("joe"), QStringLiteral("first"), false);
    EXPECT_FALSE(Vn::Kernel::ReadCredentials(Vn::Kernel::HttpCredentials, mHost, user, password));

    mCache.Store(mHost, 443, QString(), QStringLiteral("joe"), QStringLiteral("second"), true);
    ASSERT_TRUE(Vn::Kernel::ReadCredentials(Vn::Kernel::HttpCredentials, mHost, user, password));
    EXPECT_EQ(password, QStringLiteral("second"));

    // The replaced entry is offered; the old password is not.
    QAuthenticator authenticator;
    authenticator.setUser(QStringLiteral("joe"));
    authenticator.setPassword(QStringLiteral("first"));
    EXPECT_TRUE(mCache.Apply(mHost, 443, QString(), &authenticator));
    EXPECT_TRUE(Holds(authenticator, "joe", "second"));

    EXPECT_TRUE(LogTexts().contains(QStringLiteral(
        "Credentials in Session: Registering credentials for www.example.com. User=\"joe\" Password=\"******\".")));
}

}  // namespace
