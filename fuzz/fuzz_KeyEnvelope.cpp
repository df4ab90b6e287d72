// Protected document content and key lists. The first byte selects: even, the bytes are an
// envelope verified against a certificate and decrypted with its key; odd, a key list document.
// Either is read or refused, never trusted without the certificate.
#include "base/VnException.h"
#include "crypto/VnEncrKeyStore.h"
#include "crypto/VnEnvelopeCrypto.h"

#include "VnFuzzInput.h"
#include "VnQtLeakSuppressions.h"
#include "VnTestKeys.h"

#include <QCoreApplication>
#include <QDomDocument>

#include <cstdlib>

namespace {

VnTestKey* gKey = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    static VnTestKey key = MakeTestKey(QStringLiteral("Fuzz"), QStringLiteral("fuzz@example.org"),
                                       QStringLiteral("fuzz password"));
    gKey = &key;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray bytes = FuzzBytes(data + 1, size - 1);
    if (data[0] % 2 == 0) {
        VnEnvelopeCrypto crypto;
        crypto.SetVerificationCertificates({gKey->Certificate()});
        crypto.SetPrivateKey(gKey->PrivateKey(), gKey->password);
        QByteArray content = bytes;
        bool signatureOk = false;
        VnClContextPtr signer;
        const bool decrypted = crypto.VerifyAndDecrypt(content, signatureOk, signer);
        // Without the fuzzer knowing the key nothing decrypts, and nothing verifies as signed.
        if (decrypted || !signer.isNull())
            std::abort();
        return 0;
    }
    QDomDocument document;
    if (!document.setContent(QString::fromUtf8(bytes)))
        return 0;
    VnEncrKeyStore keyList;
    try {
        keyList.ReadXml(document.documentElement());
    } catch (const VnUserException&) {
    }
    return 0;
}
