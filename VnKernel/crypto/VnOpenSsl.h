#pragma once

#include <QByteArray>

#include <memory>

#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

// Owning handles of OpenSSL objects, for the crypto layer's sources.
namespace Vn::Kernel::OpenSsl {

struct Free
{
    void operator()(BIO* bio) const { BIO_free_all(bio); }
    void operator()(X509* certificate) const { X509_free(certificate); }
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
    void operator()(CMS_ContentInfo* content) const { CMS_ContentInfo_free(content); }
    void operator()(STACK_OF(X509) * certificates) const { sk_X509_free(certificates); }
};

using Bio = std::unique_ptr<BIO, Free>;
using Certificate = std::unique_ptr<X509, Free>;
using Key = std::unique_ptr<EVP_PKEY, Free>;
using Content = std::unique_ptr<CMS_ContentInfo, Free>;
// A stack that does not own its certificates.
using CertificateStack = std::unique_ptr<STACK_OF(X509), Free>;

// A read-only memory BIO over the bytes, which must outlive it.
inline Bio ReadingBio(const QByteArray& bytes)
{
    return Bio(BIO_new_mem_buf(bytes.constData(), bytes.size()));
}

// The bytes written to a memory BIO so far.
inline QByteArray BioBytes(BIO* bio)
{
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return size > 0 ? QByteArray(data, static_cast<int>(size)) : QByteArray();
}

}  // namespace Vn::Kernel::OpenSsl
