#include "files/VnContainerEntry.h"

#include "base/VnException.h"
#include "files/VnEntryCompressor.h"
#include "files/VnEntryDecompressor.h"
#include "files/VnPasswordCipher.h"

#include <QIODevice>

namespace {

[[noreturn]] void RaiseEntryError(const char* text)
{
    throw VnUserException(Vn::Kernel::ExceptionText(text));
}

}  // namespace

VnContainerEntry::VnContainerEntry(VnContainerReader* container, const QString& name)
    : container(container), name(name), time(QDateTime::currentDateTimeUtc())
{
}

void VnContainerEntry::DecryptForReading(const QString& password)
{
    if (encryption == 0)
        return;
    if (password.isEmpty())
        RaiseEntryError("Attempting to decompress encrypted file without supplying password");
    if (encryption != 1)
        RaiseEntryError("Unknown or unsupported decryption type");
    Vn::Kernel::AesDecrypt(static_cast<int>(strength), password, data, salt, verifier, mac);
    method = actualMethod;
    encryption = 0;
    checkCrc = false;  // AE-2 stores no CRC; the MAC has vouched for the data
}

QByteArray VnContainerEntry::Data(const QString& password)
{
    DecryptForReading(password);
    QByteArray result;
    uint32_t computed = 0;
    switch (method) {
    case Stored:
        result = data;
        computed = VnEntryCompressor::Crc32(result);
        break;
    case Deflated:
        result = VnEntryDecompressor::Inflate(data, size, computed);
        break;
    case Deflate64:
        VnEntryDecompressor::RaiseDataError();
    default:
        RaiseEntryError("Compression method not supported");
    }
    if (checkCrc && computed != crc)
        throw VnUserException(Vn::Kernel::ExceptionText("CRC check failed: %1 stored CRC %2 did not match computed CRC %3")
                                  .arg(name, QString::number(crc), QString::number(computed)));
    return result;
}

void VnContainerEntry::DecompressTo(QIODevice* device, const QString& password)
{
    DecryptForReading(password);
    switch (method) {
    case Stored:
        if (device->write(data) != data.size())
            RaiseEntryError("Error decompressing data to device.");
        device->close();
        break;
    case Deflated:
        VnEntryDecompressor::InflateTo(data, device);
        break;
    case Deflate64:
        VnEntryDecompressor::RaiseDataError();
    default:
        RaiseEntryError("Compression method not supported");
    }
}

bool VnContainerEntry::VerifyPassword(const QString& password) const
{
    return Vn::Kernel::VerifyAesPassword(static_cast<int>(strength), password, salt, verifier);
}
