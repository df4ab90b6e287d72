#include "files/VnContainerReader.h"

#include "base/VnException.h"
#include "files/VnContainerEntry.h"
#include "files/VnEntryCompressor.h"
#include "files/VnEntryDecompressor.h"
#include "files/VnFile.h"
#include "files/VnPasswordCipher.h"
#include "files/VnRandomPool.h"

#include <QFile>
#include <QIODevice>

#include <limits>

namespace {

constexpr uint32_t kLocalHeaderSignature = 0x04034b50;
constexpr uint32_t kCentralHeaderSignature = 0x02014b50;
constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint32_t kZip64EndSignature = 0x06064b50;
constexpr uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr uint32_t kDigitalSignatureSignature = 0x05054b50;
constexpr uint32_t kArchiveExtraSignature = 0x08064b50;
constexpr uint16_t kAesFieldId = 0x9901;
constexpr uint16_t kLockNoteFieldId = 0xFE00;
constexpr uint32_t kLockNoteMarker = 0xFFFFFFEF;
constexpr uint16_t kAesVendorId = 0x4541;  // "AE"
constexpr int kAesFieldSize = 7;
constexpr int kLockNoteFieldSize = 4 + VnContainerReader::kLockNoteLength;
constexpr uint16_t kUtf8Flag = 0x0800;
constexpr uint16_t kEncryptedFlag = 0x0001;
constexpr uint16_t kDescriptorFlag = 0x0008;
constexpr uint16_t kVersionNeeded = 20;
constexpr uint16_t kAesVersion = 51;
constexpr int kWriteStrength = 3;
// Reads grow their buffer by at most this much at a time, so a stated size never reserves
// memory the file does not fill.
constexpr int64_t kReadPiece = 1 << 20;

[[noreturn]] void ZipFail(const char* text)
{
    throw VnUserException(Vn::Kernel::ExceptionText(text));
}

[[noreturn]] void ZipEndOfInput()
{
    ZipFail("Unexpected end of input");
}

uint32_t ZipU16(const QByteArray& bytes, int at)
{
    return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8;
}

uint32_t ZipU32(const QByteArray& bytes, int at)
{
    return ZipU16(bytes, at) | ZipU16(bytes, at + 2) << 16;
}

uint64_t ZipU64(const QByteArray& bytes, int at)
{
    return uint64_t(ZipU32(bytes, at)) | uint64_t(ZipU32(bytes, at + 4)) << 32;
}

void PutU16(QByteArray& bytes, uint32_t value)
{
    bytes.append(char(value & 0xFF)).append(char((value >> 8) & 0xFF));
}

void PutU32(QByteArray& bytes, uint32_t value)
{
    PutU16(bytes, value & 0xFFFF);
    PutU16(bytes, value >> 16);
}

// Bytes left on a random-access device; -1 when it cannot tell.
int64_t ZipRemaining(QIODevice* device)
{
    if (device->isSequential())
        return -1;
    return qMax<int64_t>(0, device->size() - device->pos());
}

// Exactly n bytes, or "Unexpected end of input".
QByteArray ReadExactly(QIODevice* device, int64_t n)
{
    const int64_t remaining = ZipRemaining(device);
    if (n > VnEntryDecompressor::MaxArraySize || (remaining >= 0 && n > remaining))
        ZipEndOfInput();
    QByteArray bytes;
    while (bytes.size() < n) {
        const int64_t piece = qMin(kReadPiece, n - bytes.size());
        const QByteArray read = device->read(piece);
        if (read.isEmpty())
            ZipEndOfInput();
        bytes += read;
    }
    return bytes;
}

void SkipExactly(QIODevice* device, int64_t n)
{
    const int64_t remaining = ZipRemaining(device);
    if (remaining >= 0 && n > remaining)
        ZipEndOfInput();
    while (n > 0) {
        const int64_t skipped = device->read(qMin(kReadPiece, n)).size();
        if (skipped == 0)
            ZipEndOfInput();
        n -= skipped;
    }
}

QString ZipName(const QByteArray& bytes, uint32_t flags)
{
    return flags & kUtf8Flag ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
}

// The AES field of an entry, checks in their fixed order.
void ParseAesField(VnContainerEntry& entry, const QByteArray& extra, int at, uint32_t id, uint32_t size)
{
    if (id != kAesFieldId)
        ZipFail("Wrong extra field header ID");
    if (size != kAesFieldSize)
        ZipFail("Wrong extra field length");
    const int data = at + 4;
    if (ZipU16(extra, data + 2) != kAesVendorId)
        ZipFail("Unknown extra field vendor ID");
    const uint32_t strength = uint8_t(extra[data + 4]);
    if (strength < 1 || strength > 3)
        ZipFail("Illegal extra field strength");
    const uint32_t actual = ZipU16(extra, data + 5);
    if (actual != VnContainerEntry::Stored && actual != VnContainerEntry::Deflated &&
        actual != VnContainerEntry::Deflate64)
        ZipFail("Illegal extra field compression method");
    entry.encryption = 1;
    entry.strength = strength;
    entry.actualMethod = actual;
}

QByteArray AesField(const VnContainerEntry& entry)
{
    QByteArray field;
    PutU16(field, kAesFieldId);
    PutU16(field, kAesFieldSize);
    PutU16(field, 2);  // AE-2: no CRC
    PutU16(field, kAesVendorId);
    field.append(char(entry.strength));
    PutU16(field, entry.actualMethod);
    return field;
}

// The note as UTF-8 cut to 39 bytes (not inside a character) and padded with zeros to 40.
QByteArray LockNoteText(const QString& note)
{
    QByteArray text = note.toUtf8();
    if (text.size() >= VnContainerReader::kLockNoteLength) {
        int end = VnContainerReader::kLockNoteLength - 1;
        while (end > 0 && (uint8_t(text[end]) & 0xC0) == 0x80)
            --end;
        text.truncate(end);
    }
    return text.leftJustified(VnContainerReader::kLockNoteLength, '\0', true);
}

void WriteAll(QIODevice* device, const QByteArray& bytes)
{
    if (device->write(bytes) != bytes.size())
        throw VnUserException(Vn::Kernel::ExceptionText("Write error: %1").arg(device->errorString()));
}

uint32_t DosTime(const QDateTime& time)
{
    const QTime t = time.toUTC().time();
    return uint32_t(t.hour() * 2048 + t.minute() * 32 + t.second() / 2);
}

uint32_t DosDate(const QDateTime& time)
{
    const QDate d = time.toUTC().date();
    return uint32_t(qMax(0, d.year() - 1980) * 512 + d.month() * 32 + d.day());
}

bool HasLockNoteField(const QString& name, int32_t type)
{
    return name == QLatin1String("Keys") ||
           (name == QLatin1String("[Content_Types].xml") &&
            (type == VnContainerSettings::None || type == VnContainerSettings::Password));
}

}  // namespace

VnContainerReader::VnContainerReader(QIODevice* device)
{
    try {
        if (auto* file = qobject_cast<QFile*>(device)) {
            mFileName = file->fileName();
            file->seek(0);
        }
        Read(device);
    } catch (...) {
        qDeleteAll(mEntries);
        throw;
    }
}

VnContainerReader::VnContainerReader(VnContainerSettings settings) : mSettings(std::move(settings)) {}

VnContainerReader::~VnContainerReader()
{
    qDeleteAll(mEntries);
}

VnRandomPool& VnContainerReader::RandomPool()
{
    if (!mRandomPool)
        mRandomPool = std::make_unique<VnRandomPool>();
    return *mRandomPool;
}

void VnContainerReader::Insert(VnContainerEntry* entry)
{
    VnContainerEntry*& slot = mEntries[entry->name];
    delete slot;
    slot = entry;
}

void VnContainerReader::Read(QIODevice* device)
{
    device->setTextModeEnabled(false);
    mComplete = false;
    while (!device->atEnd()) {
        const int64_t position = device->pos();
        const uint32_t signature = ZipU32(ReadExactly(device, 4), 0);
        switch (signature) {
        case kLocalHeaderSignature:
            ReadEntry(device, position);
            break;
        case kCentralHeaderSignature: {
            // The central directory repeats the local headers: its name, extra field and comment
            // are skipped.
            const QByteArray header = ReadExactly(device, 42);
            SkipExactly(device, int64_t(ZipU16(header, 24)) + ZipU16(header, 26) + ZipU16(header, 28));
            break;
        }
        case kEndSignature: {
            const QByteArray record = ReadExactly(device, 18);
            // The archive comment is not kept.
            SkipExactly(device, ZipU16(record, 16));
            break;
        }
        case kZip64EndSignature: {
            const uint64_t size = ZipU64(ReadExactly(device, 52), 0);
            // The size counts the record after its first 12 bytes; the rest is extensible data.
            if (size > 44)
                SkipExactly(device, size - 44 > uint64_t(std::numeric_limits<int64_t>::max())
                                        ? std::numeric_limits<int64_t>::max()
                                        : int64_t(size - 44));
            break;
        }
        case kZip64LocatorSignature:
            ReadExactly(device, 16);
            break;
        case kDigitalSignatureSignature:
            SkipExactly(device, ZipU16(ReadExactly(device, 2), 0));
            break;
        case kArchiveExtraSignature:
            SkipExactly(device, ZipU32(ReadExactly(device, 4), 0));
            break;
        default:
            ZipFail("Invalid signature");
        }
    }
    mComplete = true;
    const bool hasPackage = mEntries.contains(QStringLiteral("Vnab")) || mEntries.contains(QStringLiteral("Vnax"));
    if (hasPackage && (mEntries.contains(QStringLiteral("Keys")) || mEntries.contains(QStringLiteral("Keys.xml"))))
        mSettings.type = VnContainerSettings::PublicKey;
    else if (hasPackage && mEntries.size() == 1)
        mSettings.type = VnContainerSettings::Signed;
}

void VnContainerReader::ReadEntry(QIODevice* device, int64_t headerOffset)
{
    const QByteArray header = ReadExactly(device, 26);
    const uint32_t flags = ZipU16(header, 2);
    const uint32_t method = ZipU16(header, 4);
    const uint32_t crc = ZipU32(header, 10);
    const uint32_t compressedSize = ZipU32(header, 14);
    const uint32_t size = ZipU32(header, 18);
    const QString name = ZipName(ReadExactly(device, ZipU16(header, 22)), flags);
    auto entry = std::make_unique<VnContainerEntry>(this, name);
    entry->headerOffset = headerOffset;

    const int64_t extraStart = device->pos();
    const QByteArray extra = ReadExactly(device, ZipU16(header, 24));
    for (int at = 0; at < extra.size();) {
        if (at + 4 > extra.size())
            ZipEndOfInput();
        const uint32_t id = ZipU16(extra, at);
        const uint32_t fieldSize = ZipU16(extra, at + 2);
        if (at + 4 + int(fieldSize) > extra.size())
            ZipEndOfInput();
        if (id == kAesFieldId) {
            ParseAesField(*entry, extra, at, id, fieldSize);
        } else if (id == kLockNoteFieldId && fieldSize >= kLockNoteFieldSize && ZipU32(extra, at + 4) == kLockNoteMarker &&
                   (mSettings.type < 2 || name == QLatin1String("Keys"))) {
            // Only a field that holds all 40 bytes: the note is later written there in place.
            mLockNotePosition = extraStart + at + 8;
            mLockNoteLength = kLockNoteLength;
        }
        at += 4 + int(fieldSize);
    }

    if (method == VnContainerEntry::Aes) {
        entry->encrypt = true;
        if (entry->encryption != 1)
            ZipFail("Compression method not supported");  // no AES field: the layout is unknown
        const int64_t saltLength = VnPasswordCipher::SaltLength(int(entry->strength));
        const int64_t dataLength = int64_t(compressedSize) - saltLength - VnPasswordCipher::kVerifierLength -
                                   VnPasswordCipher::kMacLength;
        if (dataLength < 0)
            ZipEndOfInput();
        entry->salt = ReadExactly(device, saltLength);
        entry->verifier = ReadExactly(device, VnPasswordCipher::kVerifierLength);
        entry->data = ReadExactly(device, dataLength);
        entry->mac = ReadExactly(device, VnPasswordCipher::kMacLength);
    } else {
        entry->data = ReadExactly(device, compressedSize);
    }
    if (method != VnContainerEntry::Stored && method != VnContainerEntry::Deflated &&
        method != VnContainerEntry::Deflate64 && method != VnContainerEntry::Aes)
        ZipFail("Compression method not supported");
    entry->method = method;
    entry->size = size;
    entry->crc = crc;
    if (flags & kDescriptorFlag) {
        const QByteArray descriptor = device->read(12);
        if (descriptor.size() < 12)
            ZipFail("Incomplete data descriptor");
    }
    const uint32_t encryption = entry->encryption;
    Insert(entry.release());
    if (encryption != 0) {
        if (encryption != 1)
            throw VnSystemException(Vn::Kernel::ExceptionText("Unknown encryption method"));
        mSettings.type = VnContainerSettings::Password;
    }
}

QByteArray VnContainerReader::EntryData(const QString& name)
{
    VnContainerEntry* entry = FindEntry(name);
    return entry ? entry->Data(mSettings.password) : QByteArray();
}

VnContainerEntry* VnContainerReader::FindEntry(const QString& name) const
{
    return mEntries.value(name, nullptr);
}

VnContainerEntry*& VnContainerReader::EntrySlot(const QString& name)
{
    return mEntries[name];
}

std::unique_ptr<VnContainerEntry> VnContainerReader::TakeEntry(const QString& name)
{
    return std::unique_ptr<VnContainerEntry>(mEntries.take(name));
}

QByteArray VnContainerReader::TakeEntryData(const QString& name)
{
    const std::unique_ptr<VnContainerEntry> entry = TakeEntry(name);
    return entry ? entry->Data(mSettings.password) : QByteArray();
}

void VnContainerReader::RemoveEntry(const QString& name)
{
    delete mEntries.take(name);
}

void VnContainerReader::AddEntryFromDevice(const QString& name, bool encrypt, QIODevice* device)
{
    VnEntryCompressor compressor;
    VnEntryCompressor::Result result = compressor.CompressDevice(device);
    AddCompressedEntry(name, encrypt, result.size, result.data, result.method, result.crc);
}

void VnContainerReader::AddEntryFromData(const QString& name, bool encrypt, const QByteArray& data)
{
    uint32_t method = 0;
    const QByteArray compressed = VnEntryCompressor::CompressData(data, method);
    AddCompressedEntry(name, encrypt, uint32_t(data.size()), compressed, method, VnEntryCompressor::Crc32(data));
}

void VnContainerReader::AddCompressedEntry(const QString& name, bool encrypt, uint32_t size, const QByteArray& data,
                                           uint32_t method, uint32_t crc)
{
    auto entry = std::make_unique<VnContainerEntry>(this, name);
    entry->encrypt = encrypt;
    entry->size = size;
    entry->data = data;
    entry->method = method;
    entry->crc = crc;
    entry->checkCrc = true;
    Insert(entry.release());
}

bool VnContainerReader::HasEncryptedEntries() const
{
    for (const VnContainerEntry* entry : mEntries)
        if (entry && entry->encryption != 0)
            return true;
    return false;
}

void VnContainerReader::Write(QIODevice* device)
{
    switch (mSettings.type) {
    case VnContainerSettings::PublicKey:
    case VnContainerSettings::Signed:
    case VnContainerSettings::PublicKeySigned:
        WriteProtected(device);
        break;
    default:
        WriteEntries(device);
    }
}

void VnContainerReader::WriteEntry(QIODevice* device, VnContainerEntry& entry)
{
    if (entry.encrypt && entry.method != VnContainerEntry::Aes) {
        switch (mSettings.type) {
        case VnContainerSettings::None:
        case VnContainerSettings::PublicKey:
        case VnContainerSettings::Signed:
        case VnContainerSettings::PublicKeySigned:
            break;  // types 3 to 5 protect the inner container as a whole
        case VnContainerSettings::Password:
            Vn::Kernel::AesEncrypt(RandomPool(), kWriteStrength, mSettings.password, entry.data, entry.salt,
                                   entry.verifier, entry.mac);
            entry.actualMethod = entry.method;
            entry.method = VnContainerEntry::Aes;
            entry.strength = kWriteStrength;
            entry.encryption = 1;
            entry.crc = 0;  // AE-2
            break;
        default:
            throw VnSystemException(Vn::Kernel::ExceptionText("Unsupported encryption method"));
        }
    }
    entry.headerOffset = device->pos();
    const bool aes = entry.method == VnContainerEntry::Aes;
    const bool lockNote = HasLockNoteField(entry.name, mSettings.type);
    const QByteArray name = entry.name.toUtf8();
    const uint32_t compressedSize =
        aes ? uint32_t(entry.salt.size() + entry.verifier.size() + entry.data.size() + entry.mac.size())
            : uint32_t(entry.data.size());
    QByteArray header;
    PutU32(header, kLocalHeaderSignature);
    PutU16(header, aes ? kAesVersion : kVersionNeeded);
    PutU16(header, aes ? kUtf8Flag | kEncryptedFlag : kUtf8Flag);
    PutU16(header, entry.method);
    PutU16(header, DosTime(entry.time));
    PutU16(header, DosDate(entry.time));
    PutU32(header, aes ? 0 : entry.crc);
    PutU32(header, compressedSize);
    PutU32(header, entry.size);
    PutU16(header, uint32_t(name.size()));
    PutU16(header, (lockNote ? 4 + kLockNoteFieldSize : 0) + (aes ? 4 + kAesFieldSize : 0));
    header += name;
    if (lockNote) {
        PutU16(header, kLockNoteFieldId);
        PutU16(header, kLockNoteFieldSize);
        PutU32(header, kLockNoteMarker);
        header += LockNoteText(mLockNote);
    }
    WriteAll(device, header);
    if (lockNote) {
        mLockNotePosition = device->pos() - kLockNoteLength;
        mLockNoteLength = kLockNoteLength;
    }
    if (aes) {
        WriteAll(device, AesField(entry) + entry.salt + entry.verifier);
        WriteAll(device, entry.data);
        WriteAll(device, entry.mac);
    } else {
        WriteAll(device, entry.data);
    }
}

void VnContainerReader::WriteEntries(QIODevice* device)
{
    for (VnContainerEntry* entry : qAsConst(mEntries))
        if (entry)
            WriteEntry(device, *entry);
    const int64_t directoryStart = device->pos();
    uint32_t count = 0;
    for (const VnContainerEntry* entry : qAsConst(mEntries)) {
        if (!entry)
            continue;
        ++count;
        const bool aes = entry->method == VnContainerEntry::Aes;
        const QByteArray name = entry->name.toUtf8();
        QByteArray header;
        PutU32(header, kCentralHeaderSignature);
        PutU16(header, kAesVersion);  // made by
        PutU16(header, aes ? kAesVersion : kVersionNeeded);
        PutU16(header, aes ? kUtf8Flag | kEncryptedFlag : kUtf8Flag);
        PutU16(header, entry->method);
        PutU16(header, DosTime(entry->time));
        PutU16(header, DosDate(entry->time));
        PutU32(header, aes ? 0 : entry->crc);
        PutU32(header, aes ? uint32_t(entry->salt.size() + entry->verifier.size() + entry->data.size() +
                                      entry->mac.size())
                           : uint32_t(entry->data.size()));
        PutU32(header, entry->size);
        PutU16(header, uint32_t(name.size()));
        PutU16(header, aes ? 4 + kAesFieldSize : 0);
        PutU16(header, 0);  // comment
        PutU16(header, 0);  // disk
        PutU16(header, 0);  // internal attributes
        PutU32(header, 0);  // external attributes
        PutU32(header, uint32_t(entry->headerOffset));
        header += name;
        if (aes)
            header += AesField(*entry);
        WriteAll(device, header);
    }
    const int64_t directoryEnd = device->pos();
    QByteArray end;
    PutU32(end, kEndSignature);
    PutU16(end, 0);
    PutU16(end, 0);
    PutU16(end, count);
    PutU16(end, count);
    PutU32(end, uint32_t(directoryEnd - directoryStart));
    PutU32(end, uint32_t(directoryStart));
    PutU16(end, 0);
    WriteAll(device, end);
}

QString VnContainerReader::FileTypeName(const QStringList& names)
{
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end());
    for (const QString& name : qAsConst(sorted)) {
        if (!name.startsWith(QLatin1String("vn")))
            continue;
        if (name.endsWith(QLatin1String(".bin")))
            return QStringLiteral("Vnab");
        if (name.endsWith(QLatin1String(".xml")))
            return QStringLiteral("Vnax");
    }
    return QString();
}

QByteArray VnContainerReader::Fingerprint() const
{
    QByteArray fingerprint;
    for (const VnContainerEntry* entry : mEntries) {
        if (!entry || entry->name == QLatin1String("docProps/core.xml") ||
            entry->name == QLatin1String("[Content_Types].xml"))
            continue;
        PutU32(fingerprint, entry->crc);
        if (entry->HasMac()) {
            fingerprint += entry->mac;
            PutU32(fingerprint, entry->size);
        }
    }
    return fingerprint;
}

QString VnContainerReader::ReadLockNote(QFile* file) const
{
    if (mLockNotePosition <= 0 || mLockNoteLength == 0 || !file->seek(mLockNotePosition))
        return QString();
    QByteArray text = file->read(mLockNoteLength);
    const int end = text.indexOf('\0');
    if (end >= 0)
        text.truncate(end);
    return QString::fromUtf8(text);
}

void VnContainerReader::WriteLockNote(QFile* file, const QString& note)
{
    mLockNote = note;
    if (mLockNotePosition <= 0 || mLockNoteLength == 0)
        return;
    if (auto* lockedFile = qobject_cast<VnFile*>(file)) {
        // Inside the file's write lock, and without changing its modification time.
        lockedFile->WriteText(mLockNotePosition, kLockNoteLength - 1, note);
        return;
    }
    if (!file->seek(mLockNotePosition))
        throw VnUserException(Vn::Kernel::ExceptionText("Write error: %1").arg(file->errorString()));
    WriteAll(file, LockNoteText(note));
    file->flush();
}
