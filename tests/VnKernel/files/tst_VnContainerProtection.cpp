#include "base/VnApplicationHooks.h"
#include "base/VnCredentialStore.h"
#include "base/VnCredentials.h"
#include "base/VnException.h"
#include "base/VnFolders.h"
#include "crypto/VnEncrKeyStore.h"
#include "crypto/VnEnvelopeCrypto.h"
#include "files/VnContainerReader.h"

#include "VnFakeGui.h"
#include "VnTemporarySettings.h"
#include "VnTestKeys.h"
#include "VnTestSupport.h"

#include <QBuffer>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

const VnTestKey& Alice()
{
    static const VnTestKey key =
        MakeTestKey(QStringLiteral("Alice"), QStringLiteral("alice@example.org"), QStringLiteral("alice pw"));
    return key;
}
const VnTestKey& Bob()
{
    static const VnTestKey key =
        MakeTestKey(QStringLiteral("Bob"), QStringLiteral("bob@example.org"), QStringLiteral("bob pw"), "RSA", -7200);
    return key;
}
const VnTestKey& SystemKey()
{
    static const VnTestKey key =
        MakeTestKey(QStringLiteral("System"), QStringLiteral("system@example.org"), QStringLiteral("system pw"));
    return key;
}

const QByteArray kModel("<Model>the model part</Model>");
const QByteArray kCore("<core>properties</core>");

QStringList NamesOf(const VnContainerReader& container)
{
    return container.EntryNames();
}

class VnContainerProtectionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mSettings.IsValid());
        mVault = std::make_shared<VnMemoryCredentialStore>(QStringLiteral("Vault"));
        Vn::Kernel::SetPersistentCredentialStore(mVault);
        Vn::Kernel::SessionCredentialStore().Clear();
        VnEncrKeyStore::Instance() = VnEncrKeyStore();
        Vn::Kernel::SetWarningHandler([this](const QString& caption, const QString& message, int, int) {
            mWarnings << caption + QStringLiteral(": ") + message;
            return Vn::Kernel::WarningOkButton;
        });
    }
    void TearDown() override
    {
        Vn::Kernel::SetWarningHandler(nullptr);
        VnEncrKeyStore::Instance() = VnEncrKeyStore();
        Vn::Kernel::SessionCredentialStore().Clear();
        Vn::Kernel::SetPersistentCredentialStore(std::make_shared<VnMemoryCredentialStore>(QStringLiteral("Vault")));
    }

    // The user of this test owns the key; its password may be kept in the vault.
    static void OwnKey(const VnTestKey& key, bool passwordInVault)
    {
        VnEncrKeyStore::Instance().AddPrivateKey(key.PrivateKey());
        if (passwordInVault)
            VnCredentials::Store(Vn::Kernel::KeyCredentials, key.Certificate()->Identifier(), key.Certificate()->Owner(),
                                 key.password);
    }
    static void KnowCertificate(const VnTestKey& key) { VnEncrKeyStore::Instance().AddCertificate(key.Certificate()); }
    static void ConfigureSystemKey()
    {
        auto settings = Vn::Kernel::ApplicationSettings();
        settings->setValue(QStringLiteral("SystemKeyPassword"), SystemKey().password);
        settings->sync();
        VnEncrKeyStore::Instance().SetSystemKey(SystemKey().PrivateKey());
    }

    // A package protected by the settings, as the file holds it.
    static QByteArray Package(const VnContainerSettings& settings)
    {
        VnContainerReader container(settings);
        container.AddEntryFromData(QStringLiteral("[Content_Types].xml"), false, QByteArray("<Types/>"));
        container.AddEntryFromData(QStringLiteral("vn/model.xml"), true, kModel);
        container.AddEntryFromData(QStringLiteral("docProps/core.xml"), false, kCore);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        container.Write(&buffer);
        return buffer.data();
    }
    static VnContainerSettings Settings(int type, const QVector<const VnTestKey*>& recipients,
                                        const VnTestKey* author = nullptr)
    {
        VnContainerSettings settings;
        settings.type = type;
        for (const VnTestKey* key : recipients)
            settings.recipients << key->Certificate();
        if (author)
            settings.signingKey = author->UnlockedKey();
        return settings;
    }
    // Reads the file and unlocks it; the container is then kept in mContainer.
    bool Open(const QByteArray& file, VnGui* gui)
    {
        QByteArray bytes = file;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        mContainer = std::make_unique<VnContainerReader>(&buffer);
        return mContainer->Unlock(gui);
    }
    static QString RaisedBy(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const VnUserException& error) {
            return error.Message();
        }
        return QStringLiteral("(nothing raised)");
    }

    VnTemporarySettings mSettings;
    std::shared_ptr<VnMemoryCredentialStore> mVault;
    std::unique_ptr<VnContainerReader> mContainer;
    QStringList mWarnings;
    VnFakeGui mGui;
};

TEST_F(VnContainerProtectionTest, ProtectedLayoutsWriteAndReadBack)
{
    OwnKey(Alice(), true);
    const struct
    {
        const char* name;
        int type;
        QStringList outerEntries;
        int readType;
        int unlockedType;
        bool signer;
    } cases[] = {
        {"enveloped", VnContainerSettings::PublicKey,
         {QStringLiteral("Keys"), QStringLiteral("Vnax"), QStringLiteral("docProps/core.xml")},
         VnContainerSettings::PublicKey, VnContainerSettings::PublicKey, false},
        {"signed", VnContainerSettings::Signed, {QStringLiteral("Vnax")}, VnContainerSettings::Signed,
         VnContainerSettings::Signed, true},
        {"enveloped and signed", VnContainerSettings::PublicKeySigned,
         {QStringLiteral("Keys"), QStringLiteral("Vnax"), QStringLiteral("docProps/core.xml")},
         VnContainerSettings::PublicKey, VnContainerSettings::PublicKeySigned, true},
    };
    for (const auto& test : cases) {
        const QByteArray file = Package(Settings(test.type, {&Alice(), &Bob()}, &Alice()));
        EXPECT_EQ(-1, file.indexOf(kModel)) << test.name;
        ASSERT_TRUE(Open(file, &mGui)) << test.name;
        const VnContainerSettings settings = mContainer->Settings();
        EXPECT_EQ(test.unlockedType, settings.type) << test.name;
        EXPECT_EQ((QStringList{QStringLiteral("[Content_Types].xml"), QStringLiteral("docProps/core.xml"),
                               QStringLiteral("vn/model.xml")}),
                  NamesOf(*mContainer))
            << test.name;
        EXPECT_EQ(kModel, mContainer->EntryData(QStringLiteral("vn/model.xml"))) << test.name;
        EXPECT_EQ(test.signer, !settings.signer.isNull()) << test.name;
        if (test.signer) {
            EXPECT_EQ(Alice().Certificate()->Identifier(), settings.signer->Identifier()) << test.name;
        }
        QByteArray outerBytes = file;
        QBuffer outer(&outerBytes);
        outer.open(QIODevice::ReadOnly);
        VnContainerReader read(&outer);
        EXPECT_EQ(test.readType, read.Settings().type) << test.name;
        EXPECT_EQ(test.outerEntries, read.EntryNames()) << test.name;
    }
    EXPECT_TRUE(mGui.logins.isEmpty());  // the vault had the password
    EXPECT_TRUE(mWarnings.isEmpty());
}

TEST_F(VnContainerProtectionTest, FailedProtectionRaisesAndWritesNothing)
{
    const VnTestKey& alice = Alice();
    const struct
    {
        const char* name;
        VnContainerSettings settings;
        const char* message;
    } cases[] = {
        {"no recipients", Settings(VnContainerSettings::PublicKey, {}), "No encryption certificates are set"},
        {"no signing key", Settings(VnContainerSettings::PublicKeySigned, {&alice}),
         "Private key to sign with is not set."},
        {"signed without key", Settings(VnContainerSettings::Signed, {}), "Private key to sign with is not set."},
        {"key not unlocked",
         [&] {
             VnContainerSettings settings = Settings(VnContainerSettings::Signed, {});
             settings.signingKey = alice.PrivateKey();
             return settings;
         }(),
         "Cannot sign the content."},
    };
    for (const auto& test : cases) {
        VnContainerReader container(test.settings);
        container.AddEntryFromData(QStringLiteral("vn/model.xml"), false, kModel);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        EXPECT_EQ(QString::fromLatin1(test.message), RaisedBy([&] { container.Write(&buffer); })) << test.name;
        EXPECT_EQ(0, buffer.size()) << test.name;
    }
}

TEST_F(VnContainerProtectionTest, EitherRecipientOpensAndTheWrongKeyFailsCleanly)
{
    const QByteArray file = Package(Settings(VnContainerSettings::PublicKey, {&Alice(), &Bob()}));
    for (const VnTestKey* key : {&Alice(), &Bob()}) {
        VnEncrKeyStore::Instance() = VnEncrKeyStore();
        OwnKey(*key, true);
        ASSERT_TRUE(Open(file, &mGui));
        EXPECT_EQ(kModel, mContainer->EntryData(QStringLiteral("vn/model.xml")));
        EXPECT_EQ(key->Certificate()->Identifier(), mContainer->Settings().signingKey->Identifier());
        EXPECT_EQ(2, mContainer->Settings().recipients.size());
        EXPECT_TRUE(mContainer->Settings().unknownRecipients.Certificates().size() == 1);
    }
    // A file for Bob alone: Alice's key is not among its recipients.
    VnEncrKeyStore::Instance() = VnEncrKeyStore();
    OwnKey(Alice(), true);
    const QByteArray forBob = Package(Settings(VnContainerSettings::PublicKey, {&Bob()}));
    EXPECT_FALSE(Open(forBob, &mGui));
    EXPECT_EQ(QStringList{QStringLiteral("You do not have the correct private key to open this file.\n"
                                         "Do you want to download your keys from the key service and try again?")},
              mGui.messages);
    EXPECT_EQ((QStringList{QStringLiteral("Keys"), QStringLiteral("Vnax"), QStringLiteral("docProps/core.xml")}),
              NamesOf(*mContainer));
}

TEST_F(VnContainerProtectionTest, SignedFileVerifiesOnlyWithTheAuthorsCertificateAndUntampered)
{
    const QByteArray file = Package(Settings(VnContainerSettings::Signed, {}, &Bob()));
    // Without Bob's certificate the signature cannot be checked.
    EXPECT_FALSE(Open(file, &mGui));
    KnowCertificate(Bob());
    ASSERT_TRUE(Open(file, &mGui));
    EXPECT_EQ(Bob().Certificate()->Identifier(), mContainer->Settings().signer->Identifier());

    // A byte of the signed content changed.
    QByteArray bytes = file;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    VnContainerReader read(&buffer);
    QByteArray signedContent = read.EntryData(QStringLiteral("Vnax"));
    const int at = signedContent.indexOf("[Content_Types].xml");
    ASSERT_GE(at, 0);
    signedContent[at + 1] = 'X';
    VnContainerReader tampered{VnContainerSettings()};
    tampered.AddEntryFromData(QStringLiteral("Vnax"), false, signedContent);
    QBuffer tamperedFile;
    tamperedFile.open(QIODevice::WriteOnly);
    tampered.WriteEntries(&tamperedFile);
    EXPECT_FALSE(Open(tamperedFile.data(), &mGui));

    // An envelope without any signature layer is no signed file, even one for a known key.
    VnContainerReader plain{VnContainerSettings()};
    plain.AddEntryFromData(QStringLiteral("vn/model.xml"), false, kModel);
    QBuffer inner;
    inner.open(QIODevice::WriteOnly);
    plain.WriteEntries(&inner);
    QByteArray unsignedContent = inner.data();
    VnEnvelopeCrypto envelope;
    envelope.SetRecipients({Bob().Certificate()});
    envelope.EncryptForRecipients(unsignedContent);
    VnContainerReader unsignedFile{VnContainerSettings()};
    unsignedFile.AddEntryFromData(QStringLiteral("Vnax"), false, unsignedContent);
    QBuffer unsignedBytes;
    unsignedBytes.open(QIODevice::WriteOnly);
    unsignedFile.WriteEntries(&unsignedBytes);
    EXPECT_FALSE(Open(unsignedBytes.data(), &mGui));
    EXPECT_EQ(QStringList{QStringLiteral("Vnax")}, NamesOf(*mContainer));

    const QString warning = QStringLiteral(
        "Verify file: Signature was not ok, or you do not have the correct certificate to verify this file.");
    EXPECT_EQ((QStringList{warning, warning, warning}), mWarnings);
}

TEST_F(VnContainerProtectionTest, PasswordDialogTriesEachCandidateAndKeepsThePassword)
{
    OwnKey(Alice(), false);
    OwnKey(Bob(), false);
    const QByteArray file = Package(Settings(VnContainerSettings::PublicKey, {&Alice(), &Bob()}));
    mGui.loginAnswers = {{true, QStringLiteral("wrong"), true}, {true, Bob().password, true}};
    ASSERT_TRUE(Open(file, &mGui));
    ASSERT_EQ(2, mGui.logins.size());
    const QString details =
        QStringLiteral("These are the keys you can use to unlock the model. Enter your password for one of them.");
    EXPECT_EQ(QStringLiteral("Please enter the password for one of the encryption keys listed under «Details»."),
              mGui.logins[0].prompt);
    EXPECT_EQ(QStringLiteral(
                  "The password did not match any of the encryption keys listed under «Details», please try again."),
              mGui.logins[1].prompt);
    EXPECT_EQ(details, mGui.logins[0].details);
    EXPECT_TRUE(mGui.logins[0].storePassword);
    // Newest first: Bob's key was made two hours before Alice's.
    ASSERT_EQ(2, mGui.logins[0].keyRows.size());
    EXPECT_EQ((QStringList{QStringLiteral("Alice"), QStringLiteral("alice@example.org")}),
              mGui.logins[0].keyRows[0].mid(0, 2));
    EXPECT_EQ(QStringLiteral("Active"), mGui.logins[0].keyRows[1][3]);
    EXPECT_EQ(Bob().Certificate()->Identifier(), mGui.logins[0].keyRows[1][4]);

    EXPECT_EQ(Bob().password, mContainer->Settings().password);
    QString user;
    QString password;
    ASSERT_TRUE(VnCredentials::Read(Vn::Kernel::KeyCredentials, Bob().Certificate()->Identifier(), user, password));
    EXPECT_EQ(QStringLiteral("Bob"), user);
    EXPECT_EQ(Bob().password, password);
    EXPECT_TRUE(mGui.hasKeyList);
    EXPECT_EQ(2, mGui.keyList.Certificates().size());
}

TEST_F(VnContainerProtectionTest, OneCandidateIsNamedInThePrompt)
{
    OwnKey(Alice(), false);
    const QByteArray file = Package(Settings(VnContainerSettings::PublicKey, {&Alice()}));
    for (VnGui::GuiStyle style : {VnGui::Desktop, VnGui::Touch}) {
        mGui = VnFakeGui();
        mGui.style = style;
        mGui.loginAnswers = {{true, QStringLiteral("wrong"), false}, {true, Alice().password, false}};
        VnEncrKeyStore::Instance() = VnEncrKeyStore();
        OwnKey(Alice(), false);
        ASSERT_TRUE(Open(file, &mGui));
        ASSERT_EQ(2, mGui.logins.size());
        EXPECT_EQ(QStringLiteral("Please enter the password for Alice's encryption key."), mGui.logins[0].prompt);
        EXPECT_EQ(QStringLiteral("The password did not match Alice's encryption key, please try again."),
                  mGui.logins[1].prompt);
        EXPECT_EQ(QStringLiteral("This is the key you can use to unlock the model."), mGui.logins[0].details);
        QString user;
        QString password;
        EXPECT_FALSE(VnCredentials::Read(Vn::Kernel::KeyCredentials, Alice().Certificate()->Identifier(), user,
                                         password));
    }
    // Several candidates on the touch interface.
    OwnKey(Bob(), false);
    const QByteArray forBoth = Package(Settings(VnContainerSettings::PublicKey, {&Alice(), &Bob()}));
    VnEncrKeyStore::Instance() = VnEncrKeyStore();
    OwnKey(Alice(), false);
    OwnKey(Bob(), false);
    mGui = VnFakeGui();
    mGui.style = VnGui::Touch;
    mGui.loginAnswers = {{true, QStringLiteral("wrong"), false}};
    EXPECT_FALSE(Open(forBoth, &mGui));
    ASSERT_EQ(2, mGui.logins.size());
    EXPECT_EQ(QStringLiteral("Please enter the password for one of your encryption keys in the model."),
              mGui.logins[0].prompt);
    EXPECT_EQ(QStringLiteral("The password did not match any of your encryption keys in the model, please try again."),
              mGui.logins[1].prompt);
}

TEST_F(VnContainerProtectionTest, SystemKeyOpensWithLimitedAccess)
{
    ConfigureSystemKey();
    VnContainerSettings settings = Settings(VnContainerSettings::PublicKey, {&Bob()});
    settings.includeSystemKey = true;
    const QByteArray file = Package(settings);

    // A user with none of the keys: limited access without a question.
    ASSERT_TRUE(Open(file, &mGui));
    EXPECT_TRUE(mContainer->Settings().limitedAccess);
    EXPECT_TRUE(mGui.messages.isEmpty());
    EXPECT_FALSE(mGui.hasKeyList);
    // The key list names Bob alone.
    ASSERT_EQ(1, mContainer->Settings().recipients.size());
    EXPECT_EQ(QStringLiteral("Bob"), mContainer->Settings().recipients[0]->Owner());

    // A user who has the key but cancels the dialog is asked first.
    OwnKey(Bob(), false);
    const QString question = QStringLiteral(
        "You cancelled password input for your encryption key. This shared model can be opened even without your "
        "key. However, your access will be limited to a subset of features.");
    for (int button : {1, 0}) {
        mGui = VnFakeGui();
        mGui.buttonAnswers = {button};
        EXPECT_EQ(button == 0, Open(file, &mGui));
        EXPECT_EQ(QStringList{question}, mGui.messages);
        EXPECT_EQ(1, mGui.logins.size());
        EXPECT_EQ(button == 0, mContainer->Settings().limitedAccess && mContainer->FindEntry(QStringLiteral("vn/model.xml")));
    }

    // The first load of a library does not try the system key.
    VnEncrKeyStore::Instance() = VnEncrKeyStore();
    ConfigureSystemKey();
    mGui = VnFakeGui();
    QByteArray bytes = file;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    VnContainerReader library(&buffer);
    library.SetSystemKeyAllowed(false);
    EXPECT_FALSE(library.Unlock(&mGui));
    EXPECT_FALSE(library.Settings().limitedAccess);
}

TEST_F(VnContainerProtectionTest, MissingKeyOffersTheDownloadOnce)
{
    const QByteArray file = Package(Settings(VnContainerSettings::PublicKey, {&Bob()}));
    const QString missing = QStringLiteral("You do not have the correct private key to open this file.");
    // The download brings nothing: the second pass shows the text in a warning.
    mGui.questionAnswers = {VnGui::Yes};
    mGui.downloadKeys = [] {};
    EXPECT_FALSE(Open(file, &mGui));
    EXPECT_EQ(1, mGui.downloads);
    EXPECT_EQ(1, mGui.messages.size());
    EXPECT_TRUE(mGui.messages[0].startsWith(missing + QLatin1Char('\n')));
    EXPECT_EQ(QStringList{ProductName() + QStringLiteral(": ") + missing}, mWarnings);

    // The download brings Bob's key and its password: the second pass opens the file.
    mGui = VnFakeGui();
    mWarnings.clear();
    mGui.questionAnswers = {VnGui::Yes};
    mGui.downloadKeys = [] { OwnKey(Bob(), true); };
    ASSERT_TRUE(Open(file, &mGui));
    EXPECT_EQ(kModel, mContainer->EntryData(QStringLiteral("vn/model.xml")));
    EXPECT_TRUE(mWarnings.isEmpty());

    // No: the open ends without a warning.
    VnEncrKeyStore::Instance() = VnEncrKeyStore();
    mGui = VnFakeGui();
    mGui.questionAnswers = {VnGui::No};
    EXPECT_FALSE(Open(file, &mGui));
    EXPECT_EQ(0, mGui.downloads);
    EXPECT_TRUE(mWarnings.isEmpty());
}

TEST_F(VnContainerProtectionTest, RevokedKeyOpensButLeavesTheRecipients)
{
    OwnKey(Alice(), true);
    VnEncrKeyStore::Instance().PrivateKey(Alice().Certificate()->Identifier())->SetRevoked(true);
    const QByteArray file = Package(Settings(VnContainerSettings::PublicKey, {&Alice(), &Bob()}));
    ASSERT_TRUE(Open(file, &mGui));
    ASSERT_EQ(1, mContainer->Settings().recipients.size());
    EXPECT_EQ(QStringLiteral("Bob"), mContainer->Settings().recipients[0]->Owner());
    EXPECT_EQ(QStringList{QStringLiteral("Bob")}.size(), mContainer->Settings().unknownRecipients.Certificates().size());
}

TEST_F(VnContainerProtectionTest, PasswordContainerAsksUntilTheRightPasswordOrCancel)
{
    VnContainerSettings settings;
    settings.type = VnContainerSettings::Password;
    settings.password = QStringLiteral("open sesame");
    const QByteArray file = Package(settings);

    mGui.textAnswers = QStringList{QStringLiteral("wrong"), QStringLiteral("open sesame")};
    ASSERT_TRUE(Open(file, &mGui));
    EXPECT_EQ(QStringLiteral("open sesame"), mContainer->Settings().password);
    EXPECT_EQ(kModel, mContainer->EntryData(QStringLiteral("vn/model.xml")));
    ASSERT_EQ(2, mGui.textLabels.size());
    EXPECT_TRUE(mGui.textLabels[0].endsWith(QStringLiteral(" is encrypted. Please enter the password.")));
    EXPECT_TRUE(mGui.textLabels[1].startsWith(QStringLiteral("Incorrect password for ")));

    mGui = VnFakeGui();
    mGui.textAnswers = QStringList{QStringLiteral("wrong")};
    EXPECT_FALSE(Open(file, &mGui));
    EXPECT_EQ(2, mGui.textLabels.size());
    EXPECT_TRUE(mGui.messages.isEmpty());
    EXPECT_TRUE(mWarnings.isEmpty());

    // Remembered settings with the right password need no prompt; the wrong one asks.
    mGui = VnFakeGui();
    QByteArray bytes = file;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    VnContainerReader again(&buffer);
    EXPECT_TRUE(again.UnlockWith(settings, &mGui));
    EXPECT_TRUE(mGui.textLabels.isEmpty());
    EXPECT_EQ(kModel, again.EntryData(QStringLiteral("vn/model.xml")));
}

}  // namespace
