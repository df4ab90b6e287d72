#pragma once

#include "crypto/VnClContext.h"

#include <QString>
#include <QVector>

class QDomElement;
class QXmlStreamWriter;

// The user's model encryption keys (own private keys, friends' certificates, the system key),
// and, as the same class, a key list: certificates ordered by crypto handle, such as the
// recipients a protected document names.
class VnEncrKeyStore
{
public:
    VnEncrKeyStore();
    ~VnEncrKeyStore();
    VnEncrKeyStore(const VnEncrKeyStore&);
    VnEncrKeyStore& operator=(const VnEncrKeyStore&);

    // The process-wide store, made on first use with the system key of the settings.
    static VnEncrKeyStore& Instance();

    // Keeps the list ordered by handle; equal handles keep the order of their adding.
    void AddCertificate(const VnClContextPtr& certificate);
    // Removes every certificate with the handle; returns how many.
    int RemoveByHandle(int handle);
    // The certificates of the key list whose identifiers this store does not have.
    VnEncrKeyStore CertificatesNotIn(const VnEncrKeyStore& keyList) const;
    const QVector<VnClContextPtr>& Certificates() const { return mCertificates; }
    bool HasCertificate(const QString& identifier) const;
    bool IsEmpty() const { return mCertificates.isEmpty(); }
    void Clear();

    // An own private key; its certificate joins the certificates.
    void AddPrivateKey(const VnClContextPtr& key);
    // The own private key with the certificate's identifier, or null.
    VnClContextPtr PrivateKey(const QString& identifier) const;
    const QVector<VnClContextPtr>& PrivateKeys() const { return mPrivateKeys; }

    // The key and certificate shared by every installation: the settings "SystemKey" (the
    // encrypted key) and "SystemCertificate", both base64 DER; null when not configured.
    const VnClContextPtr& SystemKey() const { return mSystemKey; }
    const VnClContextPtr& SystemCertificate() const { return mSystemCertificate; }
    void SetSystemKey(const VnClContextPtr& key);
    // Reads the system key from the settings; a setting that holds no key leaves none.
    void LoadSystemKey();
    // The password that unlocks the system key: the setting "SystemKeyPassword", never logged.
    static QString SystemKeyPassword();

    // The key list as an XML document: root "encr:Keys", one "encr:PublicKey" per certificate.
    void WriteXml(QXmlStreamWriter& writer) const;
    // Adds the certificates of such a document's root; raises "Invalid certificate file" when an
    // element holds no certificate.
    void ReadXml(const QDomElement& root);
    static QString RootTag();

private:
    QVector<VnClContextPtr> mCertificates;
    QVector<VnClContextPtr> mPrivateKeys;
    VnClContextPtr mSystemKey;
    VnClContextPtr mSystemCertificate;
};
