#pragma once

#include "crypto/VnClContext.h"
#include "crypto/VnEncrKeyStore.h"

#include <QSet>
#include <QString>
#include <QVector>

#include <cstdint>

// The protection that travels with a document container. A value type: settings are copied into
// the container that writes a file and back from the container that opened one.
class VnContainerSettings
{
public:
    // Protection types (2 is not used).
    enum Type : int32_t { None = 0, Password = 1, PublicKey = 3, Signed = 4, PublicKeySigned = 5 };

    int32_t type = None;
    // The container password (type 1), or the password of the private key that unlocked it.
    QString password;
    // The certificates the content is encrypted for (types 3 and 5); after opening, those of the
    // file's key list.
    QVector<VnClContextPtr> recipients;
    // The private key to sign with (types 4 and 5); after opening a type 3 or 5 file, the key
    // that decrypted it.
    VnClContextPtr signingKey;
    // After opening: the certificate whose signature was verified; null for unsigned content.
    VnClContextPtr signer;
    // After opening a type 3 or 5 file: the recipients the user's key store does not know.
    VnEncrKeyStore unknownRecipients;
    // Stored and compared with the settings; its meaning belongs to the document properties.
    bool flagA = false;
    // The file was opened with the system key instead of one of the user's keys.
    bool limitedAccess = false;
    // Encrypt also for the system certificate.
    bool includeSystemKey = false;

    // The recipients' identifiers.
    QSet<QString> RecipientIdentifiers() const;

    // Every field; keys and certificates by identity.
    bool operator==(const VnContainerSettings& other) const;
    bool operator!=(const VnContainerSettings& other) const { return !(*this == other); }
};
