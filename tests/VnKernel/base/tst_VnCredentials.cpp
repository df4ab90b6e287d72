#include "base/VnCredentialStore.h"
#include "base/VnCredentials.h"
#include "base/VnException.h"
#include "base/VnLog.h"

#include "VnTestSupport.h"

#include <QAuthenticator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A vault that answers every operation with one status.
class BrokenStore : public VnCredentialStore
{
public:
    explicit BrokenStore(Status status) : mStatus(status) {}
    QString Name() const override { return QStringLiteral("Vault"); }
    Status Read(const QString&, QString&, QString&) override { return mStatus; }
    Status Write(const QString&, const QString&, const QString&) override { return mStatus; }
    Status Remove(const QString&) override { return mStatus; }

private:
    Status mStatus;
};

class VnCredentialsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mDir.isValid());
        mVault = std::make_shared<VnMemoryCredentialStore>(QStringLiteral("Vault"));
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

    // The log's lines without banner and time stamps.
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

    QTemporaryDir mDir;
    std::shared_ptr<VnMemoryCredentialStore> mVault;
};

TEST_F(VnCredentialsTest, TargetNames)
{
    EXPECT_EQ(Vn::Kernel::CredentialTarget(0, QStringLiteral("www.example.com")),
              QStringLiteral("Kelvaron_Orvo_http:www.example.com"));
    EXPECT_EQ(Vn::Kernel::CredentialTarget(1, QStringLiteral("proxy")), QStringLiteral("Kelvaron_Orvo_proxy:proxy"));
    EXPECT_EQ(Vn::Kernel::CredentialTarget(2, QStringLiteral("0xA1B2")), QStringLiteral("Kelvaron_Orvo_key:0xA1B2"));
    EXPECT_THROW(Vn::Kernel::CredentialTarget(3, QStringLiteral("x")), VnSystemException);
    EXPECT_THROW(Vn::Kernel::CredentialTarget(-1, QStringLiteral("x")), VnSystemException);
}

TEST_F(VnCredentialsTest, RoundTripThroughTheVault)
{
    for (int kind = 0; kind <= 2; ++kind) {
        SCOPED_TRACE(kind);
        const QString name = QStringLiteral("host%1").arg(kind);
        ASSERT_TRUE(Vn::Kernel::WriteCredentials(kind, name, QStringLiteral("user"), QStringLiteral("pässword")));
        QString user;
        QString password;
        ASSERT_TRUE(Vn::Kernel::ReadCredentials(kind, name, user, password));
        EXPECT_EQ(user, QStringLiteral("user"));
        EXPECT_EQ(password, QStringLiteral("pässword"));

        // Stored under the target name, in the vault and not in the session.
        QString stored;
        EXPECT_EQ(mVault->Read(Vn::Kernel::CredentialTarget(kind, name), stored, password), VnCredentialStore::Status::Ok);
        EXPECT_EQ(Vn::Kernel::SessionCredentialStore().Read(Vn::Kernel::CredentialTarget(kind, name), stored, password),
                  VnCredentialStore::Status::NotFound);
    }
    // Kinds are separate: the same name of another kind is a different entry.
    QString user;
    QString password;
    ASSERT_TRUE(Vn::Kernel::WriteCredentials(1, QStringLiteral("host0"), QStringLiteral("other"), QStringLiteral("pw")));
    ASSERT_TRUE(Vn::Kernel::ReadCredentials(0, QStringLiteral("host0"), user, password));
    EXPECT_EQ(user, QStringLiteral("user"));

    // Replacing an entry, and the aliases.
    ASSERT_TRUE(VnCredentials::Store(2, QStringLiteral("host2"), QStringLiteral("owner"), QStringLiteral("new")));
    ASSERT_TRUE(VnCredentials::Read(2, QStringLiteral("host2"), user, password));
    EXPECT_EQ(user, QStringLiteral("owner"));
    EXPECT_EQ(password, QStringLiteral("new"));
}

TEST_F(VnCredentialsTest, MissLeavesOutputsUnchanged)
{
    QString user = QStringLiteral("before");
    QString password = QStringLiteral("kept");
    EXPECT_FALSE(Vn::Kernel::ReadCredentials(0, QStringLiteral("nowhere"), user, password));
    EXPECT_EQ(user, QStringLiteral("before"));
    EXPECT_EQ(password, QStringLiteral("kept"));

    QAuthenticator authenticator;
    authenticator.setUser(QStringLiteral("a"));
    authenticator.setPassword(QStringLiteral("b"));
    EXPECT_FALSE(Vn::Kernel::ReadCredentials(0, QStringLiteral("nowhere"), &authenticator));
    EXPECT_EQ(authenticator.user(), QStringLiteral("a"));
    EXPECT_EQ(authenticator.password(), QStringLiteral("b"));

    ASSERT_TRUE(Vn::Kernel::WriteCredentials(0, QStringLiteral("somewhere"), QStringLiteral("u"), QStringLiteral("p")));
    EXPECT_TRUE(Vn::Kernel::ReadCredentials(0, QStringLiteral("somewhere"), &authenticator));
    EXPECT_EQ(authenticator.user(), QStringLiteral("u"));
    EXPECT_EQ(authenticator.password(), QStringLiteral("p"));
}

TEST_F(VnCredentialsTest, SessionPersistenceAndShadowing)
{
    const QString target = Vn::Kernel::CredentialTarget(1, QStringLiteral("proxy"));
    QString user;
    QString password;
    ASSERT_TRUE(Vn::Kernel::WriteCredentials(1, QStringLiteral("proxy"), QStringLiteral("vault"), QStringLiteral("v")));
    // A session entry is not persisted and hides the vault's entry while the program runs...
    ASSERT_TRUE(Vn::Kernel::WriteCredentials(1, QStringLiteral("proxy"), QStringLiteral("session"), QStringLiteral("s"),
                                             Vn::Kernel::CredentialPersistence::Session));
    EXPECT_EQ(mVault->Read(target, user, password), VnCredentialStore::Status::Ok);
    EXPECT_EQ(user, QStringLiteral("vault"));
    ASSERT_TRUE(Vn::Kernel::ReadCredentials(1, QStringLiteral("proxy"), user, password));
    EXPECT_EQ(user, QStringLiteral("session"));
    // ...until the vault's entry is written again.
    ASSERT_TRUE(Vn::Kernel::WriteCredentials(1, QStringLiteral("proxy"), QStringLiteral("newer"), QStringLiteral("n")));
    ASSERT_TRUE(Vn::Kernel::ReadCredentials(1, QStringLiteral("proxy"), user, password));
    EXPECT_EQ(user, QStringLiteral("newer"));

    // Deleting removes the entry from both stores.
    ASSERT_TRUE(Vn::Kernel::WriteCredentials(1, QStringLiteral("proxy"), QStringLiteral("session"), QStringLiteral("s"),
                                             Vn::Kernel::CredentialPersistence::Session));
    EXPECT_TRUE(Vn::Kernel::DeleteCredentials(1, QStringLiteral("proxy")));
    EXPECT_FALSE(Vn::Kernel::ReadCredentials(1, QStringLiteral("proxy"), user, password));
    EXPECT_FALSE(Vn::Kernel::DeleteCredentials(1, QStringLiteral("proxy")));
}

TEST_F(VnCredentialsTest, UnavailableVaultKeepsCredentialsForTheSession)
{
    Vn::Kernel::SetPersistentCredentialStore(std::make_shared<BrokenStore>(VnCredentialStore::Status::Unavailable));
    QString user;
    QString password;
    ASSERT_TRUE(Vn::Kernel::WriteCredentials(0, QStringLiteral("h"), QStringLiteral("u"), QStringLiteral("p")));
    ASSERT_TRUE(Vn::Kernel::ReadCredentials(0, QStringLiteral("h"), user, password));
    EXPECT_EQ(user, QStringLiteral("u"));
    EXPECT_TRUE(Vn::Kernel::DeleteCredentials(0, QStringLiteral("h")));

    // A vault that refuses is reported, and nothing is kept.
    Vn::Kernel::SetPersistentCredentialStore(std::make_shared<BrokenStore>(VnCredentialStore::Status::Failed));
    EXPECT_FALSE(Vn::Kernel::WriteCredentials(0, QStringLiteral("h"), QStringLiteral("u"), QStringLiteral("p")));
    EXPECT_FALSE(Vn::Kernel::ReadCredentials(0, QStringLiteral("h"), user, password));

    const QStringList log = LogTexts();
    ASSERT_EQ(log.size(), 5);
    EXPECT_EQ(log[0], QStringLiteral("Credentials in Session: Registering credentials for Kelvaron_Orvo_http:h. User=\"u\" Password=\"******\"."));
    EXPECT_EQ(log[1], QStringLiteral("Credentials in Session: Accessing Kelvaron_Orvo_http:h. User=\"u\" Password=\"******\"."));
    EXPECT_EQ(log[2], QStringLiteral("Credentials in Session: Removing credentials for Kelvaron_Orvo_http:h."));
    EXPECT_EQ(log[3], QStringLiteral("Credentials in Vault: Cannot register credentials for Kelvaron_Orvo_http:h."));
    EXPECT_EQ(log[4], QStringLiteral("Credentials in Vault: Cannot find credentials for Kelvaron_Orvo_http:h."));
}

TEST_F(VnCredentialsTest, LogLinesMaskPasswords)
{
    QString user;
    QString password;
    Vn::Kernel::WriteCredentials(2, QStringLiteral("K1"), QStringLiteral("Ann"), QStringLiteral("secret"));
    Vn::Kernel::WriteCredentials(2, QStringLiteral("K2"), QStringLiteral("Bob"), QString());
    Vn::Kernel::ReadCredentials(2, QStringLiteral("K1"), user, password);
    Vn::Kernel::ReadCredentials(2, QStringLiteral("K3"), user, password);
    Vn::Kernel::DeleteCredentials(2, QStringLiteral("K1"));
    Vn::Kernel::DeleteCredentials(2, QStringLiteral("K1"));

    const QStringList expected = {
        QStringLiteral("Credentials in Vault: Registering credentials for Kelvaron_Orvo_key:K1. User=\"Ann\" Password=\"******\"."),
        QStringLiteral("Credentials in Vault: Registering credentials for Kelvaron_Orvo_key:K2. User=\"Bob\" Password=\"\"."),
        QStringLiteral("Credentials in Vault: Accessing Kelvaron_Orvo_key:K1. User=\"Ann\" Password=\"******\"."),
        QStringLiteral("Credentials in Vault: Cannot find credentials for Kelvaron_Orvo_key:K3."),
        QStringLiteral("Credentials in Vault: Removing credentials for Kelvaron_Orvo_key:K1."),
        QStringLiteral("Credentials in Vault: Cannot remove credentials for Kelvaron_Orvo_key:K1."),
    };
    EXPECT_EQ(LogTexts(), expected);
}

TEST(VnMemoryCredentialStore, ReadWriteRemove)
{
    VnMemoryCredentialStore store(QStringLiteral("Session"));
    EXPECT_EQ(store.Name(), QStringLiteral("Session"));
    QString user = QStringLiteral("x");
    QString password = QStringLiteral("y");
    EXPECT_EQ(store.Read(QStringLiteral("t"), user, password), VnCredentialStore::Status::NotFound);
    EXPECT_EQ(user, QStringLiteral("x"));
    EXPECT_EQ(store.Write(QStringLiteral("t"), QStringLiteral("u"), QStringLiteral("p")), VnCredentialStore::Status::Ok);
    EXPECT_EQ(store.Read(QStringLiteral("t"), user, password), VnCredentialStore::Status::Ok);
    EXPECT_EQ(password, QStringLiteral("p"));
    EXPECT_EQ(store.Remove(QStringLiteral("t")), VnCredentialStore::Status::Ok);
    EXPECT_EQ(store.Remove(QStringLiteral("t")), VnCredentialStore::Status::NotFound);
}

}  // namespace
