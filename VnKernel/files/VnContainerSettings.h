#pragma once

#include <QString>

#include <cstdint>

// The protection that travels with a document container. A value type; the key and certificate
// fields of public-key protection join it with the key store.
class VnContainerSettings
{
public:
    // Protection types (2 is not used).
    enum Type : int32_t { None = 0, Password = 1, PublicKey = 3, Signed = 4, PublicKeySigned = 5 };

    int32_t type = None;
    // The container password (type 1), or the password of the private key that unlocked it.
    QString password;
    // Stored and compared with the settings; its meaning belongs to the document properties.
    bool flagA = false;
    // The file was opened with the system key instead of one of the user's keys.
    bool limitedAccess = false;
    // Encrypt also for the system certificate.
    bool includeSystemKey = false;

    bool operator==(const VnContainerSettings& other) const;
    bool operator!=(const VnContainerSettings& other) const { return !(*this == other); }
};
