#include "files/VnFile.h"

#include "base/VnException.h"
#include "base/VnFolders.h"
#include "base/VnPaths.h"
#include "files/VnContainerReader.h"
#include "files/VnNetworkConnector.h"

#include <QCryptographicHash>
#include <QDir>
#include <QSettings>
#include <QUrl>

#include <cerrno>
#include <exception>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// The lock regions.
constexpr off_t kReadingStart = 0;
constexpr off_t kWritingStart = 1000;
constexpr off_t kRegionLength = 1000;
constexpr off_t kWholeLength = 2000;

// Sets an open-file-description lock without waiting; false with errno set when refused.
bool SetFileLock(int handle, short type, off_t start, off_t length)
{
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    return handle >= 0 && ::fcntl(handle, F_OFD_SETLK, &lock) == 0;
}

// The folder one level up in a network path: "/share/folder/file" gives "/share/folder", then
// "/share", then "" (the server alone), then "." (past the server).
QString ParentOfNetworkPath(const QString& path)
{
    QStringList parts = path.split(QLatin1Char('/'), Qt::KeepEmptyParts);
    if (parts.size() > 2) {
        parts.removeLast();
        return parts.join(QLatin1Char('/'));
    }
    if (parts.size() == 2)
        return parts.first();
    return QStringLiteral(".");
}

QString CurrentUserName()
{
    return Vn::Kernel::ApplicationSettings()->value(QStringLiteral("UserName")).toString();
}

}  // namespace

VnFile::VnFile() = default;

VnFile::VnFile(const QString& name) : QFile(name) {}

VnFile::~VnFile()
{
    try {
        close();
    } catch (const std::exception&) {
        // A destructor does not raise; the closing of the descriptor drops the locks anyway.
        QFile::close();
    }
}

bool VnFile::open(OpenMode mode)
{
    if (mode & Truncate)
        mode |= ReadWrite;
    mHeldByAnother = false;
    // Opened without Truncate: a file that someone else holds is not emptied before the lock is tried.
    if (!OpenConnected(mode & ~Truncate))
        return false;
    try {
        TakeLock(mode);
    } catch (const VnException&) {
        QFile::close();
        throw;
    }
    if ((mode & Truncate) && !mLocked) {
        // Neither emptied nor handed out: the caller would write over content it did not replace.
        const QString message = LockOwnerMessage(*this, QString());
        QFile::close();
        setErrorString(message);
        return false;
    }
    return true;
}

void VnFile::close()
{
    ReleaseLock();
    QFile::close();
}

bool VnFile::OpenConnected(OpenMode mode)
{
    if (QFile::open(mode))
        return true;
    QUrl url(fileName(), QUrl::TolerantMode);
    if (url.host().isEmpty())
        return false;
    // Connects the folders that hold the file, from its own folder up to the server.
    for (;;) {
        const QString parent = ParentOfNetworkPath(url.path());
        if (parent == QLatin1String("."))
            return false;  // past the server: the open's own error stands
        url.setPath(parent);
        if (!url.isValid())
            return false;
        const uint32_t code = Vn::Kernel::NetworkConnector().Connect(QDir::toNativeSeparators(url.toString()));
        if (code != VnNetworkConnector::Success) {
            setErrorString(VnNetworkConnector::ErrorText(code));
            return false;
        }
        if (QFile::open(mode))
            return true;
    }
}

void VnFile::TakeLock(OpenMode mode)
{
    if (mLocked)
        return;
    mWriteDepth = 0;
    mHeldByAnother = true;
    if ((mode & ReadWrite) == ReadWrite) {
        const int fd = handle();
        if (SetFileLock(fd, F_WRLCK, kReadingStart, kWholeLength)) {
            if ((mode & Truncate) && size() > 0 && !resize(0)) {
                const QString message = Vn::Kernel::FileErrorText(*this, tr("Cannot truncate file."));
                SetFileLock(fd, F_UNLCK, kReadingStart, kWholeLength);
                throw VnUserException(message);
            }
            // On one description the shared lock replaces the exclusive one on the reading
            // region; the writing region is then released on its own.
            if (SetFileLock(fd, F_RDLCK, kReadingStart, kRegionLength)) {
                if (!SetFileLock(fd, F_UNLCK, kWritingStart, kRegionLength)) {
                    SetFileLock(fd, F_UNLCK, kReadingStart, kWholeLength);
                    throw VnUserException(tr("Cannot unlock file %1").arg(fileName()));
                }
                mLocked = true;
                mHeldByAnother = false;
            } else {
                SetFileLock(fd, F_UNLCK, kReadingStart, kWholeLength);
            }
        } else if (errno != EAGAIN && errno != EACCES) {
            mHeldByAnother = false;  // no locks on this file system: nobody is known to hold it
        }
    } else {
        mHeldByAnother = false;
    }
    mFingerprint = Fingerprint();
}

void VnFile::ReleaseLock()
{
    if (!mLocked)
        return;
    if (mWriteDepth > 0)
        flush();
    SetFileLock(handle(), F_UNLCK, mWriteDepth > 0 ? kWritingStart : kReadingStart, kRegionLength);
    mFingerprint = Fingerprint();
    mLocked = false;
    mWriteDepth = 0;
}

bool VnFile::BeginWrite()
{
    if (!mLocked)
        return false;
    if (mWriteDepth++ == 0) {
        const int fd = handle();
        if (!SetFileLock(fd, F_WRLCK, kWritingStart, kRegionLength)) {
            mWriteDepth = 0;
            throw VnUserException(tr("Cannot lock file %1 for writing.").arg(fileName()));
        }
        if (!SetFileLock(fd, F_UNLCK, kReadingStart, kRegionLength)) {
            SetFileLock(fd, F_UNLCK, kWritingStart, kRegionLength);
            mWriteDepth = 0;
            throw VnUserException(tr("Cannot unlock file %1.").arg(fileName()));
        }
    }
    return mWriteDepth > 0;
}

void VnFile::EndWrite()
{
    if (!mLocked || mWriteDepth <= 0)
        return;
    if (--mWriteDepth == 0) {
        // What was written inside the bracket reaches the file while the writing lock is held.
        flush();
        const int fd = handle();
        if (!SetFileLock(fd, F_RDLCK, kReadingStart, kRegionLength)) {
            mWriteDepth = 1;
            throw VnUserException(tr("Cannot lock file %1 for reading.").arg(fileName()));
        }
        if (!SetFileLock(fd, F_UNLCK, kWritingStart, kRegionLength)) {
            SetFileLock(fd, F_UNLCK, kReadingStart, kRegionLength);
            mWriteDepth = 1;
            throw VnUserException(tr("Cannot unlock file %1").arg(fileName()));
        }
    }
}

bool VnFile::HasChangedOnDisk(QString* message)
{
    if (Fingerprint() == mFingerprint)
        return false;
    if (message)
        *message = tr("The file has changed on disk since you opened it.");
    return true;
}

QString VnFile::ReadText(int64_t offset, int32_t size)
{
    if (offset < 0 || size <= 0 || !seek(offset))
        return QString();
    QByteArray bytes = read(size);
    const int end = bytes.indexOf('\0');
    if (end >= 0)
        bytes.truncate(end);
    return QString::fromUtf8(bytes);
}

void VnFile::WriteText(int64_t offset, int32_t size, const QString& text)
{
    if (offset < 0 || size <= 0 || !BeginWrite())
        return;
    struct stat before = {};
    const bool haveTime = ::fstat(handle(), &before) == 0;
    QByteArray bytes = text.toUtf8().left(size);
    bytes.append(QByteArray(size - bytes.size(), '\0'));
    if (seek(offset)) {
        write(bytes);
        flush();
    }
    mFingerprint = Fingerprint();
    EndWrite();
    if (haveTime) {
        // The field is not a change of the document: the modification time stays.
        const struct timespec times[2] = {{0, UTIME_OMIT}, before.st_mtim};
        ::futimens(handle(), times);
    }
}

QByteArray VnFile::Fingerprint()
{
    if (!isOpen() || !(openMode() & ReadOnly))
        return QByteArray();
    QByteArray fingerprint;
    seek(0);
    try {
        VnContainerReader container(this);
        fingerprint = container.Fingerprint();
    } catch (const std::exception&) {
        seek(0);
        QCryptographicHash hash(QCryptographicHash::Md5);
        hash.addData(this);
        fingerprint = hash.result();
    }
    seek(0);
    return fingerprint;
}

QString VnFile::LockNoteOwner()
{
    const bool reopen = !isOpen();
    if (reopen && !QFile::open(ReadOnly))
        return QString();
    QString owner;
    try {
        VnContainerReader container(this);
        owner = container.ReadLockNote(this);
    } catch (const std::exception&) {
        owner.clear();
    }
    if (reopen)
        QFile::close();
    return owner;
}

QString VnFile::LockOwnerMessage(const VnFile& file, const QString& owner)
{
    if (file.mHeldByAnother)
        return tr("%1 has this file open for editing.").arg(owner.isEmpty() ? tr("Someone") : owner);
    return tr("This file is read-only or protected.");
}

void VnFile::OpenFileWithError(VnFile& file, OpenMode mode, const QString& errorText)
{
    if (!file.open(mode)) {
        if (!file.mHeldByAnother) {
            QString text = errorText;
            if (text.isEmpty()) {
                if (mode & WriteOnly)
                    text = tr("Cannot open file for writing.");
                else if ((mode & ReadOnly) && file.exists())
                    text = tr("Cannot open file for reading.");
                else if (mode & ReadOnly)
                    text = tr("Cannot read from non-existing file.");
            }
            throw VnUserException(Vn::Kernel::FileErrorText(file, text));
        }
    } else if (file.mLocked && file.BeginWrite()) {
        return;  // open in the writing state: the caller writes and ends the bracket
    }
    const QString owner = file.LockNoteOwner();
    const QString name = QDir::toNativeSeparators(file.fileName());
    QString message;
    if (owner.isEmpty())
        message = tr("Someone is working on %1.").arg(name);
    else if (owner != CurrentUserName())
        message = tr("%2 is working on %1.").arg(name, owner);
    else
        message = tr("You are already working on %1.").arg(name);
    if (!errorText.isEmpty())
        message = errorText + QLatin1Char('\n') + message;
    throw VnUserException(message);
}

void VnFile::SetFileNameIfDifferent(QFile& file, const QString& name)
{
    if (file.fileName() != name)
        file.setFileName(name);
}
