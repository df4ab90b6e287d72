#include "crypto/VnEncrKeyStore.h"

#include "base/VnException.h"
#include "base/VnFolders.h"

#include <QDomElement>
#include <QSettings>
#include <QXmlStreamWriter>

#include <algorithm>

namespace {

const char* const kPublicKeyTag = "encr:PublicKey";
const char* const kKeysNamespace = "urn:kelvaron:orvo:keys";

QString SettingText(const char* key)
{
    return Vn::Kernel::ApplicationSettings()->value(QLatin1String(key)).toString();
}

bool HasIdentifier(const QVector<VnClContextPtr>& list, const QString& identifier)
{
    return std::any_of(list.begin(), list.end(),
                       [&](const VnClContextPtr& context) { return context->Identifier() == identifier; });
}

}  // namespace

VnEncrKeyStore::VnEncrKeyStore() = default;
VnEncrKeyStore::~VnEncrKeyStore() = default;
VnEncrKeyStore::VnEncrKeyStore(const VnEncrKeyStore&) = default;
VnEncrKeyStore& VnEncrKeyStore::operator=(const VnEncrKeyStore&) = default;

VnEncrKeyStore& VnEncrKeyStore::Instance()
{
    static VnEncrKeyStore* store = [] {
        auto* made = new VnEncrKeyStore;
        made->LoadSystemKey();
        return made;
    }();
    return *store;
}

void VnEncrKeyStore::AddCertificate(const VnClContextPtr& certificate)
{
    if (!certificate)
        return;
    const auto at = std::upper_bound(
        mCertificates.begin(), mCertificates.end(), certificate->Handle(),
        [](int handle, const VnClContextPtr& other) { return handle < other->Handle(); });
    mCertificates.insert(at, certificate);
}

int VnEncrKeyStore::RemoveByHandle(int handle)
{
    const auto end = std::remove_if(mCertificates.begin(), mCertificates.end(),
                                    [handle](const VnClContextPtr& context) { return context->Handle() == handle; });
    const int removed = static_cast<int>(mCertificates.end() - end);
    mCertificates.erase(end, mCertificates.end());
    return removed;
}

VnEncrKeyStore VnEncrKeyStore::CertificatesNotIn(const VnEncrKeyStore& keyList) const
{
    VnEncrKeyStore unknown;
    for (const VnClContextPtr& certificate : keyList.mCertificates)
        if (!HasCertificate(certificate->Identifier()))
            unknown.AddCertificate(certificate);
    return unknown;
}

bool VnEncrKeyStore::HasCertificate(const QString& identifier) const
{
    return HasIdentifier(mCertificates, identifier);
}

void VnEncrKeyStore::Clear()
{
    mCertificates.clear();
    mPrivateKeys.clear();
}

void VnEncrKeyStore::AddPrivateKey(const VnClContextPtr& key)
{
    if (!key || !key->IsPrivateKey())
        return;
    mPrivateKeys.append(key);
    if (!HasCertificate(key->Identifier()))
        AddCertificate(VnClContext::FromCertificate(key->CertificateBytes()));
}

VnClContextPtr VnEncrKeyStore::PrivateKey(const QString& identifier) const
{
    for (const VnClContextPtr& key : mPrivateKeys)
        if (key->Identifier() == identifier)
            return key;
    return nullptr;
}

void VnEncrKeyStore::SetSystemKey(const VnClContextPtr& key)
{
    mSystemKey = key;
    mSystemCertificate = key ? VnClContext::FromCertificate(key->CertificateBytes()) : nullptr;
}

void VnEncrKeyStore::LoadSystemKey()
{
    const QByteArray key = QByteArray::fromBase64(SettingText("SystemKey").toLatin1());
    const QByteArray certificate = QByteArray::fromBase64(SettingText("SystemCertificate").toLatin1());
    VnClContextPtr systemKey;
    if (!key.isEmpty() && !certificate.isEmpty()) {
        try {
            systemKey = VnClContext::FromPrivateKey(key, certificate);
        } catch (const VnUserException&) {
            systemKey = nullptr;  // a broken setting leaves the installation without a system key
        }
    }
    SetSystemKey(systemKey);
}

QString VnEncrKeyStore::SystemKeyPassword()
{
    return SettingText("SystemKeyPassword");
}

void VnEncrKeyStore::WriteXml(QXmlStreamWriter& writer) const
{
    writer.writeStartDocument();
    writer.writeStartElement(RootTag());
    writer.writeAttribute(QStringLiteral("xmlns:encr"), QLatin1String(kKeysNamespace));
    for (const VnClContextPtr& certificate : mCertificates) {
        writer.writeStartElement(QLatin1String(kPublicKeyTag));
        writer.writeAttribute(QStringLiteral("Owner"), certificate->Owner());
        writer.writeAttribute(QStringLiteral("Id"), certificate->Identifier());
        writer.writeAttribute(QStringLiteral("EMail"), certificate->EMail());
        writer.writeAttribute(QStringLiteral("ValidFromDate"), certificate->CreationTime().toString(Qt::ISODate));
        writer.writeAttribute(QStringLiteral("ValidToDate"), certificate->ExpiryTime().toString(Qt::ISODate));
        writer.writeCharacters(QString::fromLatin1(certificate->CertificateBytes().toBase64()));
        writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeEndDocument();
}

void VnEncrKeyStore::ReadXml(const QDomElement& root)
{
    for (QDomElement element = root.firstChildElement(QLatin1String(kPublicKeyTag)); !element.isNull();
         element = element.nextSiblingElement(QLatin1String(kPublicKeyTag))) {
        // The attributes only describe the certificate: what counts is read from the certificate.
        const QByteArray bytes = QByteArray::fromBase64(element.text().trimmed().toLatin1());
        try {
            AddCertificate(VnClContext::FromCertificate(bytes));
        } catch (const VnUserException&) {
            throw VnUserException(Vn::Kernel::ExceptionText("Invalid certificate file"));
        }
    }
}

QString VnEncrKeyStore::RootTag()
{
    return QStringLiteral("encr:Keys");
}
