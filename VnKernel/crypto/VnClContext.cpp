#include "crypto/VnClContext.h"

#include "base/VnException.h"
#include "crypto/VnOpenSsl.h"

#include <QCryptographicHash>

#include <atomic>
#include <ctime>

#include <openssl/err.h>
#include <openssl/pem.h>

namespace {

namespace OpenSsl = Vn::Kernel::OpenSsl;

int NextHandle()
{
    static std::atomic<int> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

QString SubjectEntry(X509_NAME* name, int nid)
{
    const int index = X509_NAME_get_index_by_NID(name, nid, -1);
    if (index < 0)
        return QString();
    unsigned char* text = nullptr;
    const int length = ASN1_STRING_to_UTF8(&text, X509_NAME_ENTRY_get_data(X509_NAME_get_entry(name, index)));
    if (length < 0)
        return QString();
    const QString result = QString::fromUtf8(reinterpret_cast<const char*>(text), length);
    OPENSSL_free(text);
    return result;
}

QDateTime TimeOf(const ASN1_TIME* time)
{
    struct tm fields = {};
    if (!time || ASN1_TIME_to_tm(time, &fields) != 1)
        return QDateTime();
    return QDateTime(QDate(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday),
                     QTime(fields.tm_hour, fields.tm_min, fields.tm_sec), Qt::UTC);
}

}  // namespace

VnClContext::~VnClContext()
{
    EVP_PKEY_free(mKey);
    X509_free(mCertificate);
}

VnPtr<VnClContext> VnClContext::FromCertificate(const QByteArray& certificate)
{
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(certificate.constData());
    OpenSsl::Certificate x509(d2i_X509(nullptr, &bytes, certificate.size()));
    unsigned char* publicKey = nullptr;
    const int publicKeyLength = x509 ? i2d_PUBKEY(X509_get0_pubkey(x509.get()), &publicKey) : -1;
    if (publicKeyLength <= 0 || bytes != reinterpret_cast<const unsigned char*>(certificate.constEnd())) {
        OPENSSL_free(publicKey);
        ERR_clear_error();
        throw VnUserException(Vn::Kernel::ExceptionText("Invalid certificate"));
    }
    VnPtr<VnClContext> context(new VnClContext);
    context->mIdentifier = QString::fromLatin1(
        QCryptographicHash::hash(QByteArray(reinterpret_cast<const char*>(publicKey), publicKeyLength),
                                 QCryptographicHash::Sha256)
            .left(16)
            .toHex());
    OPENSSL_free(publicKey);
    X509_NAME* subject = X509_get_subject_name(x509.get());
    context->mOwner = SubjectEntry(subject, NID_commonName);
    context->mEMail = SubjectEntry(subject, NID_pkcs9_emailAddress);
    context->mCreationTime = TimeOf(X509_get0_notBefore(x509.get()));
    context->mExpiryTime = TimeOf(X509_get0_notAfter(x509.get()));
    context->mCertificate = x509.release();
    context->mHandle = NextHandle();
    return context;
}

VnPtr<VnClContext> VnClContext::FromPrivateKey(const QByteArray& encryptedKey, const QByteArray& certificate)
{
    VnPtr<VnClContext> context = FromCertificate(certificate);
    context->mEncryptedKey = encryptedKey;
    context->mHandle = -1;
    return context;
}

bool VnClContext::Unlock(const QString& password)
{
    if (mKey)
        return true;
    if (mEncryptedKey.isEmpty())
        return false;
    QByteArray secret = password.toUtf8();
    OpenSsl::Bio bio = OpenSsl::ReadingBio(mEncryptedKey);
    // With no callback the last argument is the passphrase itself.
    OpenSsl::Key key(d2i_PKCS8PrivateKey_bio(bio.get(), nullptr, nullptr, secret.data()));
    secret.fill('\0');
    if (!key || X509_check_private_key(mCertificate, key.get()) != 1) {
        ERR_clear_error();
        return false;
    }
    mKey = key.release();
    mHandle = NextHandle();
    return true;
}

QByteArray VnClContext::CertificateBytes() const
{
    unsigned char* bytes = nullptr;
    const int length = i2d_X509(mCertificate, &bytes);
    if (length <= 0)
        return QByteArray();
    QByteArray result(reinterpret_cast<const char*>(bytes), length);
    OPENSSL_free(bytes);
    return result;
}
