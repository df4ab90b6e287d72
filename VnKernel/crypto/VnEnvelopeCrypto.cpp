#include "crypto/VnEnvelopeCrypto.h"

#include "base/VnException.h"
#include "crypto/VnOpenSsl.h"

#include <openssl/err.h>

namespace {

namespace OpenSsl = Vn::Kernel::OpenSsl;

OpenSsl::Content ParseEnvelope(const QByteArray& data)
{
    if (data.isEmpty())
        return nullptr;
    OpenSsl::Bio bio = OpenSsl::ReadingBio(data);
    OpenSsl::Content content(d2i_CMS_bio(bio.get(), nullptr));
    if (!content)
        ERR_clear_error();
    return content;
}

VnEnvelopeCrypto::EnvelopeType TypeOfEnvelope(const CMS_ContentInfo* content)
{
    if (!content)
        return VnEnvelopeCrypto::EnvelopeType::Unknown;
    switch (OBJ_obj2nid(CMS_get0_type(content))) {
    case NID_pkcs7_signed:
        return VnEnvelopeCrypto::EnvelopeType::Signed;
    case NID_pkcs7_enveloped:
    case NID_id_smime_ct_authEnvelopedData:
        return VnEnvelopeCrypto::EnvelopeType::Encrypted;
    default:
        return VnEnvelopeCrypto::EnvelopeType::Unknown;
    }
}

// The DER form of a finished envelope; empty when it cannot be written.
QByteArray EnvelopeBytes(CMS_ContentInfo* content)
{
    OpenSsl::Bio out(BIO_new(BIO_s_mem()));
    if (!content || !out || i2d_CMS_bio(out.get(), content) != 1)
        return QByteArray();
    return OpenSsl::BioBytes(out.get());
}

bool SignedBy(CMS_ContentInfo* content, X509* certificate)
{
    STACK_OF(CMS_SignerInfo)* signers = CMS_get0_SignerInfos(content);
    for (int i = 0; i < sk_CMS_SignerInfo_num(signers); ++i)
        if (CMS_SignerInfo_cert_cmp(sk_CMS_SignerInfo_value(signers, i), certificate) == 0)
            return true;
    return false;
}

}  // namespace

VnEnvelopeCrypto& VnEnvelopeCrypto::Instance()
{
    static VnEnvelopeCrypto service;
    return service;
}

VnEnvelopeCrypto::VnEnvelopeCrypto() = default;

VnEnvelopeCrypto::~VnEnvelopeCrypto()
{
    mPassword.fill('\0');
}

void VnEnvelopeCrypto::SetPrivateKey(const VnClContextPtr& key, const QString& password)
{
    mPassword.fill('\0');
    mPrivateKey = key;
    mPassword = password.toUtf8();
}

void VnEnvelopeCrypto::EncryptForRecipients(QByteArray& data) const
{
    if (mRecipients.isEmpty())
        throw VnUserException(Vn::Kernel::ExceptionText("No certificate to encrypt with"));
    OpenSsl::CertificateStack recipients(sk_X509_new_null());
    for (const VnClContextPtr& recipient : mRecipients)
        if (!recipients || !recipient || !sk_X509_push(recipients.get(), recipient->Certificate()))
            throw VnUserException(Vn::Kernel::ExceptionText("Cannot encrypt the content for its recipients."));
    OpenSsl::Bio in = OpenSsl::ReadingBio(data);
    OpenSsl::Content envelope(CMS_encrypt(recipients.get(), in.get(), EVP_aes_256_gcm(), CMS_BINARY));
    const QByteArray result = EnvelopeBytes(envelope.get());
    if (result.isEmpty()) {
        ERR_clear_error();
        throw VnUserException(Vn::Kernel::ExceptionText("Cannot encrypt the content for its recipients."));
    }
    data = result;
}

void VnEnvelopeCrypto::Sign(QByteArray& data) const
{
    if (!mSigningKey)
        throw VnUserException(Vn::Kernel::ExceptionText("No key to encrypt with"));
    QByteArray result;
    if (mSigningKey->Key()) {
        OpenSsl::Bio in = OpenSsl::ReadingBio(data);
        OpenSsl::Content envelope(CMS_sign(mSigningKey->Certificate(), mSigningKey->Key(), nullptr, in.get(),
                                           CMS_BINARY | CMS_NOSMIMECAP));
        result = EnvelopeBytes(envelope.get());
    }
    if (result.isEmpty()) {
        ERR_clear_error();
        throw VnUserException(Vn::Kernel::ExceptionText("Cannot sign the content."));
    }
    data = result;
}

VnEnvelopeCrypto::EnvelopeType VnEnvelopeCrypto::TypeOf(const QByteArray& data)
{
    return TypeOfEnvelope(ParseEnvelope(data).get());
}

bool VnEnvelopeCrypto::VerifyAndDecrypt(QByteArray& data, bool& signatureOk, VnClContextPtr& signer) const
{
    signatureOk = false;
    signer = nullptr;
    OpenSsl::Content envelope = ParseEnvelope(data);
    const EnvelopeType type = TypeOfEnvelope(envelope.get());
    if (type == EnvelopeType::Unknown)
        return false;
    if (type == EnvelopeType::Signed) {
        for (const VnClContextPtr& certificate : mVerificationCertificates) {
            if (!certificate || !SignedBy(envelope.get(), certificate->Certificate()))
                continue;
            OpenSsl::CertificateStack trusted(sk_X509_new_null());
            OpenSsl::Bio content(BIO_new(BIO_s_mem()));
            if (!trusted || !content || !sk_X509_push(trusted.get(), certificate->Certificate()))
                break;
            // Only the store's certificate counts, not one the message brings along; there is no
            // chain to check: trust comes from the certificate being in the store.
            if (CMS_verify(envelope.get(), trusted.get(), nullptr, nullptr, content.get(),
                           CMS_BINARY | CMS_NOINTERN | CMS_NO_SIGNER_CERT_VERIFY) == 1) {
                signer = certificate;
                data = OpenSsl::BioBytes(content.get());
                break;
            }
        }
        ERR_clear_error();
        if (!signer)
            return false;
        envelope = ParseEnvelope(data);
    }
    signatureOk = true;
    if (!mPrivateKey || (!mPrivateKey->IsLoaded() && mPassword.isEmpty()))
        return false;
    if (!mPrivateKey->IsLoaded() && !mPrivateKey->Unlock(QString::fromUtf8(mPassword)))
        return false;
    if (TypeOfEnvelope(envelope.get()) != EnvelopeType::Encrypted)
        return false;
    OpenSsl::Bio plain(BIO_new(BIO_s_mem()));
    // With the certificate given, only the recipient record of this key is tried.
    if (!plain || CMS_decrypt(envelope.get(), mPrivateKey->Key(), mPrivateKey->Certificate(), nullptr, plain.get(),
                              CMS_BINARY) != 1) {
        ERR_clear_error();
        return false;
    }
    data = OpenSsl::BioBytes(plain.get());
    return true;
}
