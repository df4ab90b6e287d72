#pragma once

#include "base/VnPtr.h"
#include "base/VnShared.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <openssl/types.h>

// A key or certificate of the model encryption keys: a certificate (X.509, DER) alone, or a
// private key kept encrypted under its password (PKCS #8, DER) with its certificate. A
// certificate is loaded when made; a private key is loaded when a password unlocks it.
class VnClContext : public VnShared
{
public:
    // Raise VnUserException "Invalid certificate" for bytes that hold no certificate.
    static VnPtr<VnClContext> FromCertificate(const QByteArray& certificate);
    static VnPtr<VnClContext> FromPrivateKey(const QByteArray& encryptedKey, const QByteArray& certificate);
    ~VnClContext() override;
    VnClContext(const VnClContext&) = delete;
    VnClContext& operator=(const VnClContext&) = delete;

    // The crypto handle, unique in the process; -1 while not loaded.
    int Handle() const { return mHandle; }
    bool IsLoaded() const { return mHandle >= 0; }
    bool IsPrivateKey() const { return !mEncryptedKey.isEmpty(); }

    // 32 lower-case hex digits taken from the SHA-256 digest of the public key: a key and its
    // certificate have the same identifier.
    const QString& Identifier() const { return mIdentifier; }
    const QString& EMail() const { return mEMail; }
    const QString& Owner() const { return mOwner; }
    bool IsRevoked() const { return mRevoked; }
    void SetRevoked(bool revoked) { mRevoked = revoked; }
    // The start of the certificate's validity, in UTC.
    const QDateTime& CreationTime() const { return mCreationTime; }
    const QDateTime& ExpiryTime() const { return mExpiryTime; }

    // Loads the private key with the password (as UTF-8); true when the password opens it and
    // the key belongs to the certificate. A loaded key stays loaded.
    bool Unlock(const QString& password);

    QByteArray CertificateBytes() const;
    const QByteArray& EncryptedKey() const { return mEncryptedKey; }
    // The OpenSSL objects, owned by the context; the key is null until loaded.
    X509* Certificate() const { return mCertificate; }
    EVP_PKEY* Key() const { return mKey; }

private:
    VnClContext() = default;

    X509* mCertificate = nullptr;
    EVP_PKEY* mKey = nullptr;
    QByteArray mEncryptedKey;
    int mHandle = -1;
    QString mIdentifier;
    QString mEMail;
    QString mOwner;
    bool mRevoked = false;
    QDateTime mCreationTime;
    QDateTime mExpiryTime;
};

using VnClContextPtr = VnPtr<VnClContext>;
