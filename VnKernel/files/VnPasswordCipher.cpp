#include "files/VnPasswordCipher.h"

#include "base/VnException.h"
#include "base/VnFolders.h"
#include "files/VnRandomPool.h"

#include <QSettings>

#include <cstring>

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/params.h>

namespace {

constexpr int kIterations = 1000;
constexpr int kBlockSize = 16;
// Key-stream blocks made per AES call.
constexpr int kStreamBlocks = 256;
constexpr int kStreamSize = kStreamBlocks * kBlockSize;
constexpr int kBlobStrength = 3;
constexpr int kBlobHeader = 16 + VnPasswordCipher::kVerifierLength + VnPasswordCipher::kMacLength;

[[noreturn]] void Fail(const char* text)
{
    throw VnUserException(Vn::Kernel::ExceptionText(text));
}

const EVP_CIPHER* EcbCipher(int mode)
{
    switch (mode) {
    case 1:
        return EVP_aes_128_ecb();
    case 2:
        return EVP_aes_192_ecb();
    default:
        return EVP_aes_256_ecb();
    }
}

// Sets up a cipher for a strength and password, raising when it cannot.
void InitCipher(VnPasswordCipher& cipher, int strength, const QByteArray& password, const QByteArray& salt,
                unsigned char verifier[VnPasswordCipher::kVerifierLength])
{
    if (strength < 1 || strength > 3 || salt.size() < VnPasswordCipher::SaltLength(strength) ||
        cipher.Init(strength, password.constData(), password.size(), reinterpret_cast<const unsigned char*>(salt.constData()),
                    verifier) != 0)
        Fail("Cannot initialize AES encryption");
}

}  // namespace

struct VnPasswordCipher::State
{
    EVP_CIPHER_CTX* aes = nullptr;
    EVP_MAC* macAlgorithm = nullptr;
    EVP_MAC_CTX* mac = nullptr;
    // Bytes 0 to 7 are the little-endian block counter; 8 to 15 stay zero.
    unsigned char counter[kBlockSize] = {};
    unsigned char counters[kStreamSize];
    unsigned char stream[kStreamSize];
    int position = kStreamSize;  // next unused key-stream byte
    bool macFailed = false;

    ~State()
    {
        EVP_CIPHER_CTX_free(aes);
        EVP_MAC_CTX_free(mac);
        EVP_MAC_free(macAlgorithm);
        OPENSSL_cleanse(stream, sizeof stream);
        OPENSSL_cleanse(counters, sizeof counters);
    }

    void Refill()
    {
        for (int block = 0; block < kStreamBlocks; ++block) {
            for (int i = 0; i < 8 && ++counter[i] == 0; ++i) {
            }
            std::memcpy(counters + block * kBlockSize, counter, kBlockSize);
        }
        int made = 0;
        if (EVP_EncryptUpdate(aes, stream, &made, counters, kStreamSize) != 1 || made != kStreamSize)
            throw std::bad_alloc();  // ECB on whole blocks cannot fail once set up
        position = 0;
    }
};

VnPasswordCipher::VnPasswordCipher() : mState(std::make_unique<State>()) {}

VnPasswordCipher::~VnPasswordCipher() = default;

int VnPasswordCipher::Init(int mode, const char* password, int passwordLength, const unsigned char* salt,
                           unsigned char verifier[kVerifierLength])
{
    if (passwordLength > kMaxPasswordLength || passwordLength < 0)
        return -100;
    if (mode < 1 || mode > 3)
        return -101;
    const int keyLength = KeyLength(mode);
    unsigned char material[2 * 32 + kVerifierLength];
    const int materialLength = 2 * keyLength + kVerifierLength;
    int status = -102;
    mState = std::make_unique<State>();  // a second Init starts afresh
    State& s = *mState;
    if (PKCS5_PBKDF2_HMAC_SHA1(password, passwordLength, salt, SaltLength(mode), kIterations, materialLength,
                               material) == 1) {
        s.aes = EVP_CIPHER_CTX_new();
        s.macAlgorithm = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
        s.mac = s.macAlgorithm ? EVP_MAC_CTX_new(s.macAlgorithm) : nullptr;
        char digest[] = "SHA1";
        const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
                                     OSSL_PARAM_construct_end()};
        if (s.aes && s.mac && EVP_EncryptInit_ex(s.aes, EcbCipher(mode), nullptr, material, nullptr) == 1 &&
            EVP_CIPHER_CTX_set_padding(s.aes, 0) == 1 &&
            EVP_MAC_init(s.mac, material + keyLength, static_cast<size_t>(keyLength), params) == 1) {
            std::memcpy(verifier, material + 2 * keyLength, kVerifierLength);
            status = 0;
        }
    }
    OPENSSL_cleanse(material, sizeof material);
    return status;
}

void VnPasswordCipher::ApplyKeyStream(unsigned char* data, int64_t length)
{
    State& s = *mState;
    while (length > 0) {
        if (s.position == kStreamSize)
            s.Refill();
        const int64_t n = qMin<int64_t>(length, kStreamSize - s.position);
        const unsigned char* key = s.stream + s.position;
        for (int64_t i = 0; i < n; ++i)
            data[i] ^= key[i];
        data += n;
        length -= n;
        s.position += static_cast<int>(n);
    }
}

void VnPasswordCipher::Authenticate(const unsigned char* data, int64_t length)
{
    if (length > 0 && EVP_MAC_update(mState->mac, data, static_cast<size_t>(length)) != 1)
        mState->macFailed = true;
}

void VnPasswordCipher::Encrypt(unsigned char* data, int64_t length)
{
    ApplyKeyStream(data, length);
    Authenticate(data, length);
}

void VnPasswordCipher::Decrypt(unsigned char* data, int64_t length)
{
    Authenticate(data, length);
    ApplyKeyStream(data, length);
}

int VnPasswordCipher::Finish(unsigned char mac[kMacLength])
{
    unsigned char full[EVP_MAX_MD_SIZE];
    size_t length = 0;
    if (mState->macFailed || EVP_MAC_final(mState->mac, full, &length, sizeof full) != 1 || length < kMacLength)
        return 0;
    std::memcpy(mac, full, kMacLength);
    return kMacLength;
}

namespace Vn::Kernel {

bool VerifyAesPassword(int strength, const QString& password, const QByteArray& salt, const QByteArray& verifier)
{
    VnPasswordCipher cipher;
    unsigned char computed[VnPasswordCipher::kVerifierLength];
    InitCipher(cipher, strength, password.toUtf8(), salt, computed);
    return verifier.size() == VnPasswordCipher::kVerifierLength &&
           std::memcmp(computed, verifier.constData(), VnPasswordCipher::kVerifierLength) == 0;
}

void AesDecrypt(int strength, const QString& password, QByteArray& data, const QByteArray& salt,
                const QByteArray& verifier, const QByteArray& mac)
{
    VnPasswordCipher cipher;
    unsigned char computed[VnPasswordCipher::kVerifierLength];
    InitCipher(cipher, strength, password.toUtf8(), salt, computed);
    if (verifier.size() != VnPasswordCipher::kVerifierLength ||
        std::memcmp(computed, verifier.constData(), VnPasswordCipher::kVerifierLength) != 0)
        Fail("Incorrect password given to decrypt file");
    // The MAC covers the ciphertext: checked before the data changes.
    cipher.Authenticate(reinterpret_cast<const unsigned char*>(data.constData()), data.size());
    unsigned char code[VnPasswordCipher::kMacLength];
    if (cipher.Finish(code) != VnPasswordCipher::kMacLength)
        Fail("Cannot perform AES decryption");
    if (mac.size() != VnPasswordCipher::kMacLength || CRYPTO_memcmp(code, mac.constData(), sizeof code) != 0)
        Fail("Incorrect password given to decrypt file");
    cipher.ApplyKeyStream(reinterpret_cast<unsigned char*>(data.data()), data.size());
}

void AesEncrypt(VnRandomPool& pool, int strength, const QString& password, QByteArray& data, QByteArray& salt,
                QByteArray& verifier, QByteArray& mac)
{
    QByteArray newSalt(VnPasswordCipher::SaltLength(qBound(1, strength, 3)), Qt::Uninitialized);
    pool.Random(reinterpret_cast<unsigned char*>(newSalt.data()), newSalt.size());
    VnPasswordCipher cipher;
    unsigned char check[VnPasswordCipher::kVerifierLength];
    InitCipher(cipher, strength, password.toUtf8(), newSalt, check);
    QByteArray encrypted = data;
    cipher.Encrypt(reinterpret_cast<unsigned char*>(encrypted.data()), encrypted.size());
    unsigned char code[VnPasswordCipher::kMacLength];
    if (cipher.Finish(code) != VnPasswordCipher::kMacLength)
        Fail("Cannot perform AES encryption");
    data = encrypted;
    salt = newSalt;
    verifier = QByteArray(reinterpret_cast<const char*>(check), sizeof check);
    mac = QByteArray(reinterpret_cast<const char*>(code), sizeof code);
}

QString BlobPassword()
{
    // Shared by every installation, as blobs travel between them.
    return ApplicationSettings()->value(QStringLiteral("BlobPassword"), QStringLiteral("Kv0rvo#Blob2u7x")).toString();
}

QString KeyListPassword()
{
    // Shared by every installation, as protected files travel between them.
    return ApplicationSettings()->value(QStringLiteral("KeyListPassword"), QStringLiteral("Kv0#Keys")).toString();
}

void EncryptWithBlobPassword(QByteArray& blob)
{
    VnRandomPool pool;
    QByteArray salt, verifier, mac;
    AesEncrypt(pool, kBlobStrength, BlobPassword(), blob, salt, verifier, mac);
    blob = salt + verifier + mac + blob;
}

void DecryptWithBlobPassword(QByteArray& blob)
{
    if (blob.size() < kBlobHeader)
        Fail("Cannot perform AES decryption");
    QByteArray data = blob.mid(kBlobHeader);
    AesDecrypt(kBlobStrength, BlobPassword(), data, blob.left(16), blob.mid(16, 2), blob.mid(18, 10));
    blob = data;
}

}  // namespace Vn::Kernel
