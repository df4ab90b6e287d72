#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

class VnRandomPool;

// WinZip AES (AE-2) encryption of one entry: PBKDF2-HMAC-SHA1 (1000 iterations) key
// derivation, AES in counter mode with a little-endian counter, a 2-byte password verifier
// and HMAC-SHA1 over the ciphertext cut to 10 bytes. One object per run, confined to a thread;
// key material is wiped when it ends.
class VnPasswordCipher
{
public:
    static constexpr int kMaxPasswordLength = 128;
    static constexpr int kMacLength = 10;
    static constexpr int kVerifierLength = 2;

    static int KeyLength(int mode) { return 8 * mode + 8; }
    static int SaltLength(int mode) { return 4 * mode + 4; }

    VnPasswordCipher();
    ~VnPasswordCipher();
    VnPasswordCipher(const VnPasswordCipher&) = delete;
    VnPasswordCipher& operator=(const VnPasswordCipher&) = delete;

    // Mode 1, 2 or 3 (AES-128, -192, -256); the salt has SaltLength(mode) bytes. Returns 0 and
    // the verifier, -100 for a password over 128 bytes, -101 for a bad mode.
    int Init(int mode, const char* password, int passwordLength, const unsigned char* salt,
             unsigned char verifier[kVerifierLength]);

    // Encrypts in place, then adds the ciphertext to the MAC.
    void Encrypt(unsigned char* data, int64_t length);
    // Adds the ciphertext to the MAC, then decrypts in place.
    void Decrypt(unsigned char* data, int64_t length);
    // The two halves of Decrypt, so that the MAC can be checked before the data changes.
    void Authenticate(const unsigned char* data, int64_t length);
    void ApplyKeyStream(unsigned char* data, int64_t length);
    // The first 10 bytes of the MAC; returns their count (10), or 0 when the MAC failed.
    int Finish(unsigned char mac[kMacLength]);

private:
    struct State;
    std::unique_ptr<State> mState;
};

namespace Vn::Kernel {

// True when the password (as UTF-8) gives the stored verifier for the salt. Raises
// "Cannot initialize AES encryption" when the cipher cannot be set up.
bool VerifyAesPassword(int strength, const QString& password, const QByteArray& salt, const QByteArray& verifier);

// Decrypts in place after checking the verifier and the MAC; on any failure the data is left
// untouched. Raises "Incorrect password given to decrypt file" for a wrong verifier or MAC.
void AesDecrypt(int strength, const QString& password, QByteArray& data, const QByteArray& salt,
                const QByteArray& verifier, const QByteArray& mac);

// Encrypts in place with a fresh salt from the pool and gives the salt, verifier and MAC.
void AesEncrypt(VnRandomPool& pool, int strength, const QString& password, QByteArray& data, QByteArray& salt,
                QByteArray& verifier, QByteArray& mac);

// The blob password shared by every installation: the setting "BlobPassword", never logged.
QString BlobPassword();
// The password of the key-list entry "Keys" of public-key containers, shared by every
// installation: the setting "KeyListPassword", never logged.
QString KeyListPassword();

// Replaces the bytes by salt (16) | verifier (2) | MAC (10) | ciphertext, AES-256 with the blob
// password.
void EncryptWithBlobPassword(QByteArray& blob);
// The reverse; a blob shorter than 28 bytes raises "Cannot perform AES decryption".
void DecryptWithBlobPassword(QByteArray& blob);

}  // namespace Vn::Kernel
