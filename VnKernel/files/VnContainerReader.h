#pragma once

#include "files/VnContainerSettings.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class QFile;
class QIODevice;
class VnContainerEntry;
class VnGui;
class VnRandomPool;

// The document container in memory: a ZIP archive read whole, its entries handed out by name,
// new entries collected and written in ascending name order. Readers of hostile files raise
// VnUserException; sizes from a file never reserve more than the file holds.
class VnContainerReader
{
public:
    // Reads the whole container; a QFile keeps its name and is read from its start.
    explicit VnContainerReader(QIODevice* device);
    // An empty container to be written with the given protection.
    explicit VnContainerReader(VnContainerSettings settings);
    ~VnContainerReader();
    VnContainerReader(const VnContainerReader&) = delete;
    VnContainerReader& operator=(const VnContainerReader&) = delete;

    // The reading pass: adds the device's entries (also run on an unlocked inner container).
    void Read(QIODevice* device);
    bool IsComplete() const { return mComplete; }
    const QString& FileName() const { return mFileName; }

    // The uncompressed bytes of an entry with the container password; empty when missing.
    QByteArray EntryData(const QString& name);
    VnContainerEntry* FindEntry(const QString& name) const;
    // The map slot for the name, inserted holding null when missing.
    VnContainerEntry*& EntrySlot(const QString& name);
    std::unique_ptr<VnContainerEntry> TakeEntry(const QString& name);
    QByteArray TakeEntryData(const QString& name);
    void RemoveEntry(const QString& name);
    QStringList EntryNames() const { return mEntries.keys(); }

    // New entries (replacing one of the same name). From a device: its remaining bytes,
    // compressed while read. From data: compressed in memory. Already compressed: as given by the
    // compressor thread, CRC checked on reading.
    void AddEntryFromDevice(const QString& name, bool encrypt, QIODevice* device);
    void AddEntryFromData(const QString& name, bool encrypt, const QByteArray& data);
    void AddCompressedEntry(const QString& name, bool encrypt, uint32_t size, const QByteArray& data, uint32_t method,
                            uint32_t crc);

    bool HasEncryptedEntries() const;
    VnContainerSettings Settings() const { return mSettings; }

    // Writes the container in the layout its protection type asks for.
    void Write(QIODevice* device);
    // Writes the entries, the central directory and the end record; entries marked for
    // encryption are encrypted in place first when the container is password-protected.
    void WriteEntries(QIODevice* device);

    // "Vnab" or "Vnax" by the first name "vn….bin" or "vn….xml" in ascending order; else empty.
    static QString FileTypeName(const QStringList& names);

    // The stored CRCs in name order without "docProps/core.xml" and "[Content_Types].xml"; AES
    // entries (CRC 0) add their MAC and size, so that edits of encrypted parts show.
    QByteArray Fingerprint() const;

    QString LockNote() const { return mLockNote; }
    // The text in the file's lock-note field; empty when its place is not known.
    QString ReadLockNote(QFile* file) const;
    // Keeps the note and writes it into the file's lock-note field in place.
    void WriteLockNote(QFile* file, const QString& note);
    int64_t LockNotePosition() const { return mLockNotePosition; }

    // Public-key and signed protection with the settings' recipients and keys. Each raises
    // VnUserException and leaves the bytes unchanged when the envelope cannot be made.
    void EncryptForRecipients(QByteArray& bytes);
    void SignContent(QByteArray& bytes);
    // Verifies a signature layer against the user's key store, then decrypts with the settings'
    // signing key and password; true when decrypted. The bytes are replaced layer by layer.
    bool VerifyAndDecrypt(QByteArray& bytes, bool& signatureOk, VnClContextPtr& signer);

    // Makes the entries of a protected container readable, asking the user through the front
    // end; false when the user cancelled or the file cannot be opened (a message was shown).
    bool Unlock(VnGui* gui);
    // The same with the settings of an earlier opening, which then receive the container's.
    bool UnlockWith(VnContainerSettings& settings, VnGui* gui);
    // Whether the password opens the first encrypted entry in name order.
    bool PasswordMatches(const QString& password) const;
    // Whether unlocking may fall back on the system key (not on a library's first load).
    void SetSystemKeyAllowed(bool allowed) { mSystemKeyAllowed = allowed; }

    // The salt generator shared by the container's entries, made on first use.
    VnRandomPool& RandomPool();

    // Bytes of the lock-note text field.
    static constexpr int kLockNoteLength = 40;

private:
    void ReadEntry(QIODevice* device, int64_t headerOffset);
    void Insert(VnContainerEntry* entry);
    void WriteEntry(QIODevice* device, VnContainerEntry& entry);

    QByteArray KeyListXml() const;
    QByteArray InnerContainer();
    void WriteProtected(QIODevice* device);
    QString ProtectedEntryName() const;
    void ReadInner(const QByteArray& content);
    VnEncrKeyStore ReadKeyList();
    bool UnlockWithPassword(VnGui* gui);
    bool UnlockSigned();
    bool UnlockWithKeys(VnGui* gui);
    static VnClContextPtr AskForKey(VnGui* gui, const QVector<VnClContextPtr>& candidates, QString& password);

    QMap<QString, VnContainerEntry*> mEntries;
    bool mComplete = false;
    VnContainerSettings mSettings;
    QString mFileName;
    std::unique_ptr<VnRandomPool> mRandomPool;
    int64_t mLockNotePosition = 0;
    uint32_t mLockNoteLength = 0;
    QString mLockNote;
    bool mSystemKeyAllowed = true;
};
