#pragma once

#include "crypto/VnClContext.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <stdexcept>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>

// Keys made for a test: a fresh key pair with a self-signed certificate, the private key
// encrypted with the password as the key store keeps it.
struct VnTestKey
{
    QByteArray encryptedKey;
    QByteArray certificate;
    QString password;

    VnClContextPtr PrivateKey() const { return VnClContext::FromPrivateKey(encryptedKey, certificate); }
    // A private key unlocked with its password.
    VnClContextPtr UnlockedKey() const
    {
        VnClContextPtr key = PrivateKey();
        if (!key->Unlock(password))
            throw std::runtime_error("test key does not unlock");
        return key;
    }
    VnClContextPtr Certificate() const { return VnClContext::FromCertificate(certificate); }
};

// kind: "EC" (P-256, fast) or "RSA" (2048 bits).
inline VnTestKey MakeTestKey(const QString& owner, const QString& email, const QString& password,
                             const char* kind = "EC", long validFromSeconds = 0)
{
    struct Free
    {
        void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
        void operator()(X509* x509) const { X509_free(x509); }
        void operator()(BIO* bio) const { BIO_free(bio); }
    };
    std::unique_ptr<EVP_PKEY, Free> key(QByteArray(kind) == "RSA" ? EVP_RSA_gen(2048) : EVP_EC_gen("P-256"));
    std::unique_ptr<X509, Free> x509(X509_new());
    if (!key || !x509)
        throw std::runtime_error("key generation failed");
    unsigned char serial[16];
    RAND_bytes(serial, sizeof serial);
    serial[0] &= 0x7F;
    BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(number, X509_get_serialNumber(x509.get()));
    BN_free(number);
    X509_set_version(x509.get(), 2);
    X509_gmtime_adj(X509_getm_notBefore(x509.get()), validFromSeconds);
    X509_gmtime_adj(X509_getm_notAfter(x509.get()), 365L * 24 * 3600);
    X509_NAME* name = X509_get_subject_name(x509.get());
    const QByteArray ownerText = owner.toUtf8();
    const QByteArray emailText = email.toUtf8();
    X509_NAME_add_entry_by_NID(name, NID_commonName, MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(ownerText.constData()), -1, -1, 0);
    X509_NAME_add_entry_by_NID(name, NID_pkcs9_emailAddress, MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(emailText.constData()), -1, -1, 0);
    X509_set_issuer_name(x509.get(), name);
    X509_set_pubkey(x509.get(), key.get());
    if (X509_sign(x509.get(), key.get(), EVP_sha256()) <= 0)
        throw std::runtime_error("certificate signing failed");

    VnTestKey result;
    result.password = password;
    unsigned char* der = nullptr;
    const int length = i2d_X509(x509.get(), &der);
    result.certificate = QByteArray(reinterpret_cast<const char*>(der), length);
    OPENSSL_free(der);
    std::unique_ptr<BIO, Free> bio(BIO_new(BIO_s_mem()));
    QByteArray secret = password.toUtf8();
    if (i2d_PKCS8PrivateKey_bio(bio.get(), key.get(), EVP_aes_256_cbc(), secret.data(), secret.size(), nullptr,
                                nullptr) != 1)
        throw std::runtime_error("key encryption failed");
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    result.encryptedKey = QByteArray(data, static_cast<int>(size));
    return result;
}
