#include "base/VnException.h"
#include "crypto/VnClContext.h"
#include "crypto/VnEnvelopeCrypto.h"

#include "VnTestKeys.h"
#include "VnTestSupport.h"

#include <gtest/gtest.h>

namespace {

using EnvelopeType = VnEnvelopeCrypto::EnvelopeType;

const QString kAlicePassword = QStringLiteral("alice secret");
const QString kBobPassword = QStringLiteral("bob secret");
const QString kMalloryPassword = QStringLiteral("mallory secret");

// Keys are made once per program: an EC and an RSA recipient and an outsider.
const VnTestKey& Alice()
{
    static const VnTestKey key = MakeTestKey(QStringLiteral("Alice"), QStringLiteral("alice@example.org"),
                                             kAlicePassword);
    return key;
}
const VnTestKey& Bob()
{
    static const VnTestKey key = MakeTestKey(QStringLiteral("Bob"), QStringLiteral("bob@example.org"), kBobPassword,
                                             "RSA");
    return key;
}
const VnTestKey& Mallory()
{
    static const VnTestKey key = MakeTestKey(QStringLiteral("Mallory"), QStringLiteral("mallory@example.org"),
                                             kMalloryPassword);
    return key;
}

const QByteArray kContent = QByteArray("PK\x03\x04 the inner container, marker-text ", 38) + QByteArray(3000, 'x');

class VnEnvelopeCryptoTest : public testing::Test
{
protected:
    VnEnvelopeCryptoTest() { mCrypto.SetRecipients({Alice().Certificate(), Bob().Certificate()}); }

    QByteArray Encrypted() const
    {
        QByteArray data = kContent;
        mCrypto.EncryptForRecipients(data);
        return data;
    }
    QByteArray SignedBy(const VnTestKey& author, QByteArray data) const
    {
        VnEnvelopeCrypto signer;
        signer.SetSigningKey(author.UnlockedKey());
        signer.Sign(data);
        return data;
    }

    VnEnvelopeCrypto mCrypto;
};

TEST_F(VnEnvelopeCryptoTest, EachRecipientDecryptsWithItsOwnKeyAndPassword)
{
    const QByteArray envelope = Encrypted();
    EXPECT_EQ(EnvelopeType::Encrypted, VnEnvelopeCrypto::TypeOf(envelope));
    EXPECT_EQ(-1, envelope.indexOf("marker-text"));
    const struct
    {
        const VnTestKey* key;
        QString password;
    } recipients[] = {{&Alice(), kAlicePassword}, {&Bob(), kBobPassword}};
    for (const auto& recipient : recipients) {
        VnEnvelopeCrypto reader;
        const VnClContextPtr key = recipient.key->PrivateKey();
        reader.SetPrivateKey(key, recipient.password);
        QByteArray data = envelope;
        bool signatureOk = false;
        VnClContextPtr signer;
        EXPECT_TRUE(reader.VerifyAndDecrypt(data, signatureOk, signer)) << key->Owner().toStdString();
        EXPECT_TRUE(signatureOk);
        EXPECT_TRUE(signer.isNull());
        EXPECT_EQ(kContent, data);
        EXPECT_TRUE(key->IsLoaded());
    }
}

TEST_F(VnEnvelopeCryptoTest, WrongKeyOrPasswordFailsAndLeavesTheBytes)
{
    const QByteArray envelope = Encrypted();
    const struct
    {
        const char* name;
        VnClContextPtr key;
        QString password;
    } cases[] = {
        {"outsider's key", Mallory().PrivateKey(), kMalloryPassword},
        {"wrong password", Alice().PrivateKey(), kBobPassword},
        {"no password for a key not loaded", Alice().PrivateKey(), QString()},
        {"no key", nullptr, kAlicePassword},
    };
    for (const auto& test : cases) {
        VnEnvelopeCrypto reader;
        reader.SetPrivateKey(test.key, test.password);
        QByteArray data = envelope;
        bool signatureOk = false;
        VnClContextPtr signer;
        EXPECT_FALSE(reader.VerifyAndDecrypt(data, signatureOk, signer)) << test.name;
        EXPECT_TRUE(signatureOk) << test.name;  // nothing was signed
        EXPECT_EQ(envelope, data) << test.name;
        if (test.key) {
            EXPECT_EQ(test.name == std::string("outsider's key"), test.key->IsLoaded()) << test.name;
        }
    }
}

TEST_F(VnEnvelopeCryptoTest, TamperedCiphertextFailsToDecrypt)
{
    QByteArray data = Encrypted();
    data[data.size() / 2] = static_cast<char>(data[data.size() / 2] ^ 0x01);
    const QByteArray tampered = data;
    VnEnvelopeCrypto reader;
    reader.SetPrivateKey(Alice().PrivateKey(), kAlicePassword);
    bool signatureOk = false;
    VnClContextPtr signer;
    EXPECT_FALSE(reader.VerifyAndDecrypt(data, signatureOk, signer));
    EXPECT_EQ(tampered, data);
}

TEST_F(VnEnvelopeCryptoTest, SignatureVerifiesOnlyAgainstTheGivenCertificates)
{
    const QByteArray envelope = SignedBy(Alice(), kContent);
    EXPECT_EQ(EnvelopeType::Signed, VnEnvelopeCrypto::TypeOf(envelope));
    const VnClContextPtr alice = Alice().Certificate();
    const struct
    {
        const char* name;
        QVector<VnClContextPtr> certificates;
        bool ok;
    } cases[] = {
        {"author among others", {Bob().Certificate(), alice}, true},
        {"author missing", {Bob().Certificate(), Mallory().Certificate()}, false},
        {"no certificates", {}, false},
    };
    for (const auto& test : cases) {
        VnEnvelopeCrypto reader;
        reader.SetVerificationCertificates(test.certificates);
        QByteArray data = envelope;
        bool signatureOk = !test.ok;
        VnClContextPtr signer;
        EXPECT_FALSE(reader.VerifyAndDecrypt(data, signatureOk, signer)) << test.name;  // nothing to decrypt
        EXPECT_EQ(test.ok, signatureOk) << test.name;
        EXPECT_EQ(test.ok ? alice : VnClContextPtr(), signer) << test.name;
        EXPECT_EQ(test.ok ? kContent : envelope, data) << test.name;
    }
}

TEST_F(VnEnvelopeCryptoTest, TamperedOrForgedSignatureFails)
{
    const QByteArray genuine = SignedBy(Alice(), kContent);
    QByteArray tampered = genuine;
    const int at = tampered.indexOf("marker-text");
    ASSERT_GE(at, 0);
    tampered[at] = 'M';
    // Mallory signs with her key and carries her certificate inside: the store does not know it.
    const QByteArray forged = SignedBy(Mallory(), kContent);
    for (const QByteArray& envelope : {tampered, forged}) {
        VnEnvelopeCrypto reader;
        reader.SetVerificationCertificates({Alice().Certificate(), Bob().Certificate()});
        QByteArray data = envelope;
        bool signatureOk = true;
        VnClContextPtr signer;
        EXPECT_FALSE(reader.VerifyAndDecrypt(data, signatureOk, signer));
        EXPECT_FALSE(signatureOk);
        EXPECT_TRUE(signer.isNull());
        EXPECT_EQ(envelope, data);
    }
}

TEST_F(VnEnvelopeCryptoTest, SignedEncryptedContentVerifiesThenDecrypts)
{
    const QByteArray envelope = SignedBy(Bob(), Encrypted());
    VnEnvelopeCrypto reader;
    reader.SetVerificationCertificates({Alice().Certificate(), Bob().Certificate()});
    reader.SetPrivateKey(Alice().PrivateKey(), kAlicePassword);
    QByteArray data = envelope;
    bool signatureOk = false;
    VnClContextPtr signer;
    EXPECT_TRUE(reader.VerifyAndDecrypt(data, signatureOk, signer));
    EXPECT_TRUE(signatureOk);
    ASSERT_FALSE(signer.isNull());
    EXPECT_EQ(QStringLiteral("Bob"), signer->Owner());
    EXPECT_EQ(kContent, data);
}

TEST_F(VnEnvelopeCryptoTest, BytesThatAreNoEnvelopeFail)
{
    const QByteArray cases[] = {QByteArray(), QByteArray("PK\x03\x04 plain zip", 14), Encrypted().left(100)};
    for (const QByteArray& bytes : cases) {
        EXPECT_EQ(EnvelopeType::Unknown, VnEnvelopeCrypto::TypeOf(bytes));
        VnEnvelopeCrypto reader;
        reader.SetPrivateKey(Alice().PrivateKey(), kAlicePassword);
        QByteArray data = bytes;
        bool signatureOk = true;
        VnClContextPtr signer;
        EXPECT_FALSE(reader.VerifyAndDecrypt(data, signatureOk, signer));
        EXPECT_FALSE(signatureOk);
        EXPECT_EQ(bytes, data);
    }
}

TEST_F(VnEnvelopeCryptoTest, EnvelopesThatCannotBeMadeRaiseAndLeaveTheBytes)
{
    VnEnvelopeCrypto crypto;
    const struct
    {
        const char* name;
        VnClContextPtr signingKey;
        bool sign;
        const char* message;
    } cases[] = {
        {"no recipients", nullptr, false, "No certificate to encrypt with"},
        {"no signing key", nullptr, true, "No key to encrypt with"},
        {"signing key not unlocked", Alice().PrivateKey(), true, "Cannot sign the content."},
        {"certificate without key", Alice().Certificate(), true, "Cannot sign the content."},
    };
    for (const auto& test : cases) {
        crypto.SetSigningKey(test.signingKey);
        QByteArray data = kContent;
        try {
            if (test.sign)
                crypto.Sign(data);
            else
                crypto.EncryptForRecipients(data);
            ADD_FAILURE() << test.name;
        } catch (const VnUserException& error) {
            EXPECT_EQ(QString::fromLatin1(test.message), error.Message()) << test.name;
        }
        EXPECT_EQ(kContent, data) << test.name;
    }
}

}  // namespace
