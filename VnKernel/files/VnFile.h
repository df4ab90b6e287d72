#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>

// A document file that tells other instances that it is being edited. Opened for reading and
// writing it holds a shared lock on bytes 0 to 999 (editing); inside a write bracket it holds an
// exclusive lock on bytes 1000 to 1999 instead (writing). A second editor asks for an exclusive
// lock on bytes 0 to 1999 and is refused while either lock is held. The locks are open-file-
// description locks: they act between processes and between two opens within one process.
class VnFile : public QFile
{
    Q_OBJECT

public:
    VnFile();
    explicit VnFile(const QString& name);
    ~VnFile() override;

    // Opens (connecting the network folder that holds the file when needed) and, for reading
    // and writing, takes the editing lock. True also when the lock was refused, except with
    // Truncate: a file that another instance holds is then neither emptied nor opened.
    bool open(OpenMode mode) override;
    void close() override;

    bool IsLocked() const { return mLocked; }
    bool IsHeldByAnother() const { return mHeldByAnother; }
    int WriteDepth() const { return mWriteDepth; }
    const QByteArray& StoredFingerprint() const { return mFingerprint; }

    // Enters a write bracket; false for a file that is not locked. Raises VnUserException when
    // the locks cannot be changed, leaving the file in its previous state.
    bool BeginWrite();
    void EndWrite();

    // True when the content differs from the content at open, at the lock's release or after the
    // last WriteText; sets the message when given.
    bool HasChangedOnDisk(QString* message = nullptr);

    // The text in the fixed-size field at offset; empty for a bad offset or size.
    QString ReadText(int64_t offset, int32_t size);
    // Writes the text, as UTF-8 cut or padded with zero bytes to the size, into the field without
    // changing the file's modification time. Does nothing for a file that is not locked.
    void WriteText(int64_t offset, int32_t size, const QString& text);

    // Why the file is not locked: who holds it, or that it is read-only.
    static QString LockOwnerMessage(const VnFile& file, const QString& owner);
    // Opens the file for editing, leaving it in a write bracket, or raises VnUserException with
    // a message that names the user who works on it.
    static void OpenFileWithError(VnFile& file, OpenMode mode, const QString& errorText);
    static void SetFileNameIfDifferent(QFile& file, const QString& name);

private:
    bool OpenConnected(OpenMode mode);
    void TakeLock(OpenMode mode);
    void ReleaseLock();
    // The name in the lock note of the file's container; empty when it cannot be read.
    QString LockNoteOwner();
    QByteArray Fingerprint();

    bool mLocked = false;
    bool mHeldByAnother = false;
    int32_t mWriteDepth = 0;
    QByteArray mFingerprint;
};
