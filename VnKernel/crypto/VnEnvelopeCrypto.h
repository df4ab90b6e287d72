#pragma once

#include "crypto/VnClContext.h"

#include <QByteArray>
#include <QString>
#include <QVector>

// The envelope service of the model encryption keys: CMS (RFC 5652) messages in DER. Content is
// encrypted for recipients' certificates (AES-256-GCM, one recipient record per certificate)
// and signed with the content embedded; a signature is trusted only for one of the verification
// certificates, never for a certificate the message carries. Process-wide, GUI thread only: each
// operation's caller sets the keys and lists it needs first.
class VnEnvelopeCrypto
{
public:
    enum class EnvelopeType
    {
        Unknown,  // not a CMS message of ours, as are the envelopes of the older toolkit
        Signed,
        Encrypted
    };

    static VnEnvelopeCrypto& Instance();

    VnEnvelopeCrypto();
    ~VnEnvelopeCrypto();
    VnEnvelopeCrypto(const VnEnvelopeCrypto&) = delete;
    VnEnvelopeCrypto& operator=(const VnEnvelopeCrypto&) = delete;

    void SetRecipients(const QVector<VnClContextPtr>& recipients) { mRecipients = recipients; }
    void SetSigningKey(const VnClContextPtr& key) { mSigningKey = key; }
    // The key to decrypt with and the password that loads it when it is not loaded yet.
    void SetPrivateKey(const VnClContextPtr& key, const QString& password);
    void SetVerificationCertificates(const QVector<VnClContextPtr>& certificates)
    {
        mVerificationCertificates = certificates;
    }

    // Replace the bytes by the envelope, or raise VnUserException and leave them unchanged:
    // "No certificate to encrypt with" and "No key to encrypt with" without recipients or key.
    void EncryptForRecipients(QByteArray& data) const;
    void Sign(QByteArray& data) const;

    static EnvelopeType TypeOf(const QByteArray& data);

    // Verifies a signed envelope against the verification certificates (signatureOk, the
    // signer, the bytes replaced by the signed content); content that is not signed passes
    // without a signer. Then decrypts an encrypted envelope with the private key: true when
    // the bytes were replaced by the plaintext. False for a wrong key, a bad signature or bytes
    // that are no envelope.
    bool VerifyAndDecrypt(QByteArray& data, bool& signatureOk, VnClContextPtr& signer) const;

private:
    QVector<VnClContextPtr> mRecipients;
    VnClContextPtr mSigningKey;
    VnClContextPtr mPrivateKey;
    QByteArray mPassword;
    QVector<VnClContextPtr> mVerificationCertificates;
};
