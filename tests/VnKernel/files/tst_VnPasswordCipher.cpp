#include "files/VnPasswordCipher.h"
#include "files/VnRandomPool.h"

#include "base/VnFolders.h"

#include "VnFilesTestSupport.h"
#include "VnTestSupport.h"

#include <QSettings>

#include <gtest/gtest.h>

namespace {

using namespace Vn::Kernel;

const QString kWrongPassword = QStringLiteral("Incorrect password given to decrypt file");
const QString kNoInit = QStringLiteral("Cannot initialize AES encryption");

struct Sealed
{
    QByteArray data, salt, verifier, mac;
};

Sealed Seal(const QString& password, const QByteArray& plain, int strength = 3)
{
    VnRandomPool pool;
    Sealed sealed{plain, {}, {}, {}};
    AesEncrypt(pool, strength, password, sealed.data, sealed.salt, sealed.verifier, sealed.mac);
    return sealed;
}

TEST(VnPasswordCipher, RoundTripsForEachStrength)
{
    const QByteArray plain = SampleXmlPart(300);
    for (int strength = 1; strength <= 3; ++strength) {
        SCOPED_TRACE(strength);
        Sealed sealed = Seal(QStringLiteral("pässwörd"), plain, strength);
        EXPECT_EQ(sealed.salt.size(), 4 * strength + 4);
        EXPECT_EQ(sealed.verifier.size(), 2);
        EXPECT_EQ(sealed.mac.size(), 10);
        EXPECT_EQ(sealed.data.size(), plain.size());
        EXPECT_NE(sealed.data, plain);
        EXPECT_TRUE(VerifyAesPassword(strength, QStringLiteral("pässwörd"), sealed.salt, sealed.verifier));
        AesDecrypt(strength, QStringLiteral("pässwörd"), sealed.data, sealed.salt, sealed.verifier, sealed.mac);
        EXPECT_EQ(sealed.data, plain);
    }
}

TEST(VnPasswordCipher, KeyStreamCarriesOverBetweenPieces)
{
    const QByteArray plain = NoiseBytes(20000);
    const unsigned char salt[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    auto encryptInPieces = [&](const std::vector<int>& pieces, QByteArray& mac) {
        VnPasswordCipher cipher;
        unsigned char verifier[2];
        EXPECT_EQ(cipher.Init(3, "secret", 6, salt, verifier), 0);
        QByteArray data = plain;
        int at = 0;
        for (size_t i = 0; at < data.size(); ++i) {
            const int n = qMin(pieces[i % pieces.size()], data.size() - at);
            cipher.Encrypt(reinterpret_cast<unsigned char*>(data.data()) + at, n);
            at += n;
        }
        unsigned char code[10];
        EXPECT_EQ(cipher.Finish(code), 10);
        mac = QByteArray(reinterpret_cast<const char*>(code), 10);
        return data;
    };
    QByteArray wholeMac, piecesMac;
    const QByteArray whole = encryptInPieces({plain.size()}, wholeMac);
    EXPECT_EQ(encryptInPieces({1, 15, 17, 4096, 5000, 3}, piecesMac), whole);
    EXPECT_EQ(piecesMac, wholeMac);
}

TEST(VnPasswordCipher, PasswordLengthAndModeLimits)
{
    VnPasswordCipher cipher;
    const unsigned char salt[16] = {};
    unsigned char verifier[2];
    const QByteArray longest(128, 'x');
    EXPECT_EQ(cipher.Init(3, longest.constData(), 128, salt, verifier), 0);
    VnPasswordCipher other;
    EXPECT_EQ(other.Init(3, longest.constData(), 129, salt, verifier), -100);
    EXPECT_EQ(other.Init(0, "a", 1, salt, verifier), -101);
    EXPECT_EQ(other.Init(4, "a", 1, salt, verifier), -101);

    QByteArray data = "plain";
    EXPECT_EQ(UserErrorOf([&] { Seal(QString(129, QChar('p')), data); }), kNoInit);
    EXPECT_EQ(UserErrorOf([&] { Seal(QString(128, QChar('p')), data); }), NoUserError());
    // The limit is on UTF-8 bytes: 65 two-byte characters are too many.
    EXPECT_EQ(UserErrorOf([&] { Seal(QString(65, QChar(0xE4)), data); }), kNoInit);
}

TEST(VnPasswordCipher, SameInputTwiceGivesDifferentSaltsAndCiphertexts)
{
    const QByteArray plain = SampleXmlPart(10);
    const Sealed first = Seal(QStringLiteral("pw"), plain);
    const Sealed second = Seal(QStringLiteral("pw"), plain);
    EXPECT_NE(first.salt, second.salt);
    EXPECT_NE(first.data, second.data);
    EXPECT_NE(first.mac, second.mac);
}

TEST(VnPasswordCipher, FailedDecryptionLeavesTheDataUntouched)
{
    const QByteArray plain = SampleXmlPart(50);
    const Sealed sealed = Seal(QStringLiteral("right"), plain);
    struct Case
    {
        const char* what;
        QString password;
        std::function<void(Sealed&)> damage;
    };
    const Case cases[] = {
        {"wrong password", QStringLiteral("wrong"), [](Sealed&) {}},
        {"flipped ciphertext bit", QStringLiteral("right"), [](Sealed& s) { s.data[7] = char(s.data[7] ^ 1); }},
        {"flipped last byte", QStringLiteral("right"), [](Sealed& s) { s.data[s.data.size() - 1] = char(~s.data[s.data.size() - 1]); }},
        {"wrong MAC", QStringLiteral("right"), [](Sealed& s) { s.mac[0] = char(s.mac[0] ^ 0x80); }},
        {"short MAC", QStringLiteral("right"), [](Sealed& s) { s.mac.chop(1); }},
        {"truncated data", QStringLiteral("right"), [](Sealed& s) { s.data.chop(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sealed copy = sealed;
        c.damage(copy);
        const QByteArray before = copy.data;
        const QString password = c.password;
        if (std::string(c.what) == "wrong password" && VerifyAesPassword(3, password, copy.salt, copy.verifier))
            continue;  // one password in 65536 passes the verifier; the MAC cases cover that path
        EXPECT_EQ(UserErrorOf([&] { AesDecrypt(3, password, copy.data, copy.salt, copy.verifier, copy.mac); }),
                  kWrongPassword);
        EXPECT_EQ(copy.data, before);
    }
}

TEST(VnPasswordCipher, BlobsRoundTripWithTheConfiguredPassword)
{
    for (const QByteArray& plain : {QByteArray(), QByteArray("x"), SampleXmlPart(40)}) {
        QByteArray blob = plain;
        EncryptWithBlobPassword(blob);
        EXPECT_EQ(blob.size(), plain.size() + 28);
        DecryptWithBlobPassword(blob);
        EXPECT_EQ(blob, plain);
    }
    QByteArray tooShort(27, 'a');
    EXPECT_EQ(UserErrorOf([&] { DecryptWithBlobPassword(tooShort); }), QStringLiteral("Cannot perform AES decryption"));

    // The password is a setting: a blob made under another value does not open.
    QByteArray blob = "shared model list";
    EncryptWithBlobPassword(blob);
    const QByteArray sealed = blob;
    ApplicationSettings()->setValue(QStringLiteral("BlobPassword"), QStringLiteral("another installation"));
    EXPECT_EQ(UserErrorOf([&] { DecryptWithBlobPassword(blob); }), kWrongPassword);
    EXPECT_EQ(blob, sealed);
    ApplicationSettings()->remove(QStringLiteral("BlobPassword"));
    DecryptWithBlobPassword(blob);
    EXPECT_EQ(blob, QByteArray("shared model list"));
}

}  // namespace
