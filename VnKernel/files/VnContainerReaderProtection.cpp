// The public-key and signed layouts of the container: writing them, and the envelope operations.
#include "files/VnContainerReader.h"

#include "base/VnException.h"
#include "crypto/VnEncrKeyStore.h"
#include "crypto/VnEnvelopeCrypto.h"
#include "files/VnPasswordCipher.h"

#include <QBuffer>
#include <QXmlStreamWriter>

namespace {

const char* const kDocumentPropertyEntries[] = {"docProps/app.xml", "docProps/core.xml", "docProps/thumbnail.png"};

[[noreturn]] void RaiseNoFileType()
{
    throw VnUserException(Vn::Kernel::ExceptionText("When testing on file type (binary or xml), could not find any "
                                                    "files starting with 'vn' and ending in either 'xml' or 'bin'"));
}

}  // namespace

QByteArray VnContainerReader::KeyListXml() const
{
    VnEncrKeyStore keyList;
    for (const VnClContextPtr& recipient : mSettings.recipients)
        keyList.AddCertificate(recipient);
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(-1);
    keyList.WriteXml(writer);
    return xml;
}

QByteArray VnContainerReader::InnerContainer()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteEntries(&buffer);
    return buffer.data();
}

void VnContainerReader::WriteProtected(QIODevice* device)
{
    const QString typeName = FileTypeName(EntryNames());
    if (typeName.isEmpty())
        RaiseNoFileType();
    const bool signedOnly = mSettings.type == VnContainerSettings::Signed;
    const QByteArray keyList = signedOnly ? QByteArray() : KeyListXml();
    // Everything is enveloped before the device is touched: a failed envelope writes nothing.
    QByteArray content = InnerContainer();
    if (!signedOnly)
        EncryptForRecipients(content);
    if (mSettings.type != VnContainerSettings::PublicKey)
        SignContent(content);

    VnContainerSettings outerSettings;
    if (!signedOnly) {
        outerSettings.type = VnContainerSettings::Password;
        outerSettings.password = Vn::Kernel::KeyListPassword();
    }
    VnContainerReader outer(outerSettings);
    if (!signedOnly) {
        for (const char* name : kDocumentPropertyEntries)
            if (FindEntry(QLatin1String(name)))
                outer.AddEntryFromData(QLatin1String(name), false, EntryData(QLatin1String(name)));
        outer.AddEntryFromData(QStringLiteral("Keys"), true, keyList);
        outer.mLockNote = mLockNote;
    }
    outer.AddEntryFromData(typeName, false, content);
    outer.WriteEntries(device);
    mLockNotePosition = outer.mLockNotePosition;
    mLockNoteLength = outer.mLockNoteLength;
}

void VnContainerReader::EncryptForRecipients(QByteArray& bytes)
{
    if (mSettings.recipients.isEmpty())
        throw VnUserException(Vn::Kernel::ExceptionText("No encryption certificates are set"));
    QVector<VnClContextPtr> recipients = mSettings.recipients;
    const VnClContextPtr& system = VnEncrKeyStore::Instance().SystemCertificate();
    if (mSettings.includeSystemKey && system)
        recipients.append(system);
    VnEnvelopeCrypto& crypto = VnEnvelopeCrypto::Instance();
    crypto.SetRecipients(recipients);
    crypto.EncryptForRecipients(bytes);
}

void VnContainerReader::SignContent(QByteArray& bytes)
{
    if (!mSettings.signingKey)
        throw VnUserException(Vn::Kernel::ExceptionText("Private key to sign with is not set."));
    VnEnvelopeCrypto& crypto = VnEnvelopeCrypto::Instance();
    crypto.SetSigningKey(mSettings.signingKey);
    crypto.Sign(bytes);
}

bool VnContainerReader::VerifyAndDecrypt(QByteArray& bytes, bool& signatureOk, VnClContextPtr& signer)
{
    VnEnvelopeCrypto& crypto = VnEnvelopeCrypto::Instance();
    crypto.SetPrivateKey(mSettings.signingKey, mSettings.password);
    crypto.SetVerificationCertificates(VnEncrKeyStore::Instance().Certificates());
    return crypto.VerifyAndDecrypt(bytes, signatureOk, signer);
}
