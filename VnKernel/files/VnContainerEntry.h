#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>

class QIODevice;
class VnContainerReader;

// One entry of a document container, owned by its container. Its data is held as stored:
// compressed, and for an AES entry also encrypted (without salt, verifier and MAC).
class VnContainerEntry
{
public:
    enum Method : uint32_t { Stored = 0, Deflated = 8, Deflate64 = 9, Aes = 99 };

    VnContainerEntry(VnContainerReader* container, const QString& name);

    VnContainerReader* container;
    QString name;
    uint32_t size = 0;  // uncompressed bytes
    QByteArray data;
    uint32_t method = Stored;
    uint32_t crc = 0;
    QDateTime time;  // when the object was made
    int64_t headerOffset = 0;
    // New entries: encrypt when written to a password container; read entries: was AES in the file.
    bool encrypt = false;
    bool checkCrc = true;
    QByteArray salt;      // 4 x strength + 4 bytes
    QByteArray verifier;  // 2 bytes
    QByteArray mac;       // 10 bytes
    uint32_t encryption = 0;  // 0 none, 1 AES
    uint32_t strength = 0;    // 1 to 3: AES-128, -192, -256
    uint32_t actualMethod = Stored;  // the compression under the AES layer

    // The uncompressed bytes: decrypts in place first if needed, checks the CRC when asked to.
    QByteArray Data(const QString& password);
    // Writes the uncompressed bytes to the device without a CRC check, then closes the device.
    void DecompressTo(QIODevice* device, const QString& password);
    // Whether the password gives the entry's verifier; the data is not touched.
    bool VerifyPassword(const QString& password) const;
    // Whether the entry carries an AES authentication code.
    bool HasMac() const { return strength != 0 && mac.size() == 10; }

private:
    void DecryptForReading(const QString& password);
};
