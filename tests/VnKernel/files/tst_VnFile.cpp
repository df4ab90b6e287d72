#include "base/VnException.h"
#include "base/VnFolders.h"
#include "files/VnContainerReader.h"
#include "files/VnFile.h"
#include "files/VnNetworkConnector.h"

#include "VnTemporarySettings.h"
#include "VnTestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The type of the lock that another description holds over the range, F_UNLCK when none.
short LockOver(const QString& path, off_t start, off_t length)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    struct flock probe = {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = start;
    probe.l_len = length;
    const bool ok = fd >= 0 && ::fcntl(fd, F_OFD_GETLK, &probe) == 0;
    if (fd >= 0)
        ::close(fd);
    return ok ? probe.l_type : -1;
}

// What another instance sees: the reading region 0-999 and the writing region 1000-1999.
struct Regions
{
    short reading;
    short writing;
    bool operator==(const Regions& other) const { return reading == other.reading && writing == other.writing; }
};
void PrintTo(const Regions& regions, std::ostream* out)
{
    const auto name = [](short type) { return type == F_RDLCK ? "shared" : type == F_WRLCK ? "exclusive" : "free"; };
    *out << name(regions.reading) << "/" << name(regions.writing);
}
Regions LocksOf(const QString& path)
{
    return {LockOver(path, 0, 1000), LockOver(path, 1000, 1000)};
}
const Regions kFree{F_UNLCK, F_UNLCK};
const Regions kEditing{F_RDLCK, F_UNLCK};
const Regions kWriting{F_UNLCK, F_WRLCK};

// A second instance of the system in its own process, driving its own VnFile on the path. Each
// command is a byte, each answer a byte; a peer that does not answer within 20 s fails the test.
class LockPeer
{
public:
    explicit LockPeer(const QString& path)
    {
        if (::pipe(mToPeer) != 0 || ::pipe(mFromPeer) != 0)
            return;
        mPid = ::fork();
        if (mPid == 0) {
            ::close(mToPeer[1]);
            ::close(mFromPeer[0]);
            Serve(path, mToPeer[0], mFromPeer[1]);
            ::_exit(0);
        }
        ::close(mToPeer[0]);
        ::close(mFromPeer[1]);
    }
    ~LockPeer()
    {
        if (mPid > 0) {
            Ask('q');
            ::close(mToPeer[1]);
            ::close(mFromPeer[0]);
            int status = 0;
            ::waitpid(mPid, &status, 0);
        }
    }

    bool IsRunning() const { return mPid > 0; }

    // 'o' open for editing: 'L' locked, 'H' held by another, 'F' failed; 't' the same with
    // Truncate; 'w' BeginWrite and 'e' EndWrite: 'Y', 'N' (not locked) or 'X' (raised);
    // 'c' close: 'Y'.
    char Ask(char command)
    {
        if (::write(mToPeer[1], &command, 1) != 1)
            return '!';
        struct pollfd wait = {mFromPeer[0], POLLIN, 0};
        char answer = '?';
        if (::poll(&wait, 1, 20000) != 1 || ::read(mFromPeer[0], &answer, 1) != 1)
            return '?';
        return answer;
    }

private:
    static void Serve(const QString& path, int in, int out)
    {
        VnFile file(path);
        char command = 0;
        while (::read(in, &command, 1) == 1 && command != 'q') {
            char answer = 'Y';
            try {
                switch (command) {
                case 'o':
                case 't':
                    if (!file.open(command == 't' ? QIODevice::ReadWrite | QIODevice::Truncate : QIODevice::ReadWrite))
                        answer = 'F';
                    else
                        answer = file.IsLocked() ? 'L' : file.IsHeldByAnother() ? 'H' : 'N';
                    break;
                case 'w':
                    answer = file.BeginWrite() ? 'Y' : 'N';
                    break;
                case 'e':
                    file.EndWrite();
                    break;
                case 'c':
                    file.close();
                    break;
                default:
                    answer = '?';
                }
            } catch (const VnException&) {
                answer = 'X';
            }
            if (::write(out, &answer, 1) != 1)
                break;
        }
        file.close();
    }

    int mToPeer[2] = {-1, -1};
    int mFromPeer[2] = {-1, -1};
    pid_t mPid = -1;
};

class VnFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mDir.isValid());
        ASSERT_TRUE(mSettings.IsValid());
        mPath = mDir.filePath(QStringLiteral("model.vnax"));
        WriteContent(QByteArray(3000, 'a'));
    }

    void WriteContent(const QByteArray& content)
    {
        QFile file(mPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(content.size(), file.write(content));
    }
    QByteArray Content() const
    {
        QFile file(mPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static QString RaisedBy(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const VnUserException& error) {
            return error.Message();
        }
        return QStringLiteral("(nothing raised)");
    }

    QTemporaryDir mDir;
    VnTemporarySettings mSettings;
    QString mPath;
};

TEST_F(VnFileTest, TwoProcessesSeeEachOthersEditingAndWritingLocks)
{
    LockPeer peer(mPath);
    ASSERT_TRUE(peer.IsRunning());
    {
        VnFile file(mPath);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.IsLocked());
        EXPECT_EQ(kEditing, LocksOf(mPath));
        EXPECT_EQ('H', peer.Ask('o'));  // opens, but not for editing
        EXPECT_EQ('N', peer.Ask('w'));
        EXPECT_EQ('Y', peer.Ask('c'));

        EXPECT_TRUE(file.BeginWrite());
        EXPECT_TRUE(file.BeginWrite());  // nested brackets only count
        EXPECT_EQ(kWriting, LocksOf(mPath));
        EXPECT_EQ('H', peer.Ask('o'));
        EXPECT_EQ('Y', peer.Ask('c'));
        file.EndWrite();
        EXPECT_EQ(kWriting, LocksOf(mPath));
        file.EndWrite();
        EXPECT_EQ(kEditing, LocksOf(mPath));
        file.EndWrite();  // unbalanced: no effect
        EXPECT_EQ(0, file.WriteDepth());
    }
    EXPECT_EQ(kFree, LocksOf(mPath));

    // Now the peer edits and writes; this process is the second instance.
    EXPECT_EQ('L', peer.Ask('o'));
    EXPECT_EQ(kEditing, LocksOf(mPath));
    EXPECT_EQ('Y', peer.Ask('w'));
    EXPECT_EQ(kWriting, LocksOf(mPath));
    {
        VnFile second(mPath);
        ASSERT_TRUE(second.open(QIODevice::ReadWrite));
        EXPECT_FALSE(second.IsLocked());
        EXPECT_TRUE(second.IsHeldByAnother());
        EXPECT_FALSE(second.BeginWrite());
    }
    EXPECT_EQ('Y', peer.Ask('e'));
    EXPECT_EQ(kEditing, LocksOf(mPath));
    EXPECT_EQ('Y', peer.Ask('c'));
    EXPECT_EQ(kFree, LocksOf(mPath));
}

TEST_F(VnFileTest, TruncatingOpenOfAFileSomeoneEditsFailsAndKeepsItsContent)
{
    const QByteArray content = Content();
    LockPeer peer(mPath);
    ASSERT_TRUE(peer.IsRunning());
    ASSERT_EQ('L', peer.Ask('o'));
    for (QIODevice::OpenMode mode : {QIODevice::OpenMode(QIODevice::WriteOnly | QIODevice::Truncate),
                                     QIODevice::OpenMode(QIODevice::ReadWrite | QIODevice::Truncate)}) {
        VnFile file(mPath);
        EXPECT_FALSE(file.open(mode));
        EXPECT_FALSE(file.isOpen());
        EXPECT_TRUE(file.IsHeldByAnother());
        EXPECT_EQ(QStringLiteral("Someone has this file open for editing."), file.errorString());
        EXPECT_EQ(content, Content());
    }
    EXPECT_EQ(kEditing, LocksOf(mPath));
    ASSERT_EQ('Y', peer.Ask('c'));

    // Free again: the same open empties the file and takes the editing lock.
    VnFile file(mPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    EXPECT_TRUE(file.IsLocked());
    EXPECT_EQ(0, file.size());
    EXPECT_EQ(kEditing, LocksOf(mPath));
    // A peer truncating now is refused as well.
    file.write("new");
    file.flush();
    EXPECT_EQ('F', peer.Ask('t'));
    EXPECT_EQ(QByteArray("new"), Content());
}

TEST_F(VnFileTest, ReadOnlyOpenTakesNoLockAndIsNotHeldByAnother)
{
    VnFile file(mPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.IsLocked());
    EXPECT_FALSE(file.IsHeldByAnother());
    EXPECT_FALSE(file.BeginWrite());
    EXPECT_EQ(kFree, LocksOf(mPath));
    EXPECT_EQ(QStringLiteral("This file is read-only or protected."), VnFile::LockOwnerMessage(file, QString()));

    VnFile editor(mPath);
    ASSERT_TRUE(editor.open(QIODevice::ReadWrite));
    VnFile second(mPath);
    ASSERT_TRUE(second.open(QIODevice::ReadWrite));
    EXPECT_EQ(QStringLiteral("Bob has this file open for editing."),
              VnFile::LockOwnerMessage(second, QStringLiteral("Bob")));
    EXPECT_EQ(QStringLiteral("Someone has this file open for editing."), VnFile::LockOwnerMessage(second, QString()));
}

TEST_F(VnFileTest, TextFieldsAreCutOrPaddedAndKeepTheModificationTime)
{
    VnFile file(mPath);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QDateTime past = QDateTime::currentDateTimeUtc().addDays(-3);
    ASSERT_TRUE(file.setFileTime(past, QFileDevice::FileModificationTime));
    const struct
    {
        const char* name;
        QString text;
        int size;
        QByteArray stored;
        QString read;
    } cases[] = {
        {"longer than the field", QStringLiteral("Jürgen Müller"), 9, QByteArray("J\xc3\xbcrgen M"),
         QStringLiteral("Jürgen M")},
        {"shorter", QStringLiteral("Ann"), 6, QByteArray("Ann\0\0\0", 6), QStringLiteral("Ann")},
        {"exactly the field", QStringLiteral("Alexandra"), 9, QByteArray("Alexandra"), QStringLiteral("Alexandra")},
        {"empty", QString(), 4, QByteArray(4, '\0'), QString()},
    };
    for (const auto& test : cases) {
        file.WriteText(100, test.size, test.text);
        EXPECT_EQ(test.stored, Content().mid(100, test.size)) << test.name;
        EXPECT_EQ(test.read, file.ReadText(100, test.size)) << test.name;
        EXPECT_EQ(past.toSecsSinceEpoch(), QFileInfo(mPath).lastModified().toSecsSinceEpoch()) << test.name;
        EXPECT_FALSE(file.HasChangedOnDisk()) << test.name;
        EXPECT_EQ(kEditing, LocksOf(mPath)) << test.name;
    }
    EXPECT_EQ(3000, Content().size());
    EXPECT_EQ(QString(), file.ReadText(-1, 4));
    EXPECT_EQ(QString(), file.ReadText(100, 0));
    file.WriteText(-1, 4, QStringLiteral("x"));
    file.WriteText(100, 0, QStringLiteral("x"));
    EXPECT_EQ(QByteArray(4, '\0'), Content().mid(100, 4));

    // A file that is not locked is not written.
    VnFile reader(mPath);
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
    reader.WriteText(100, 4, QStringLiteral("zzzz"));
    EXPECT_EQ(QByteArray(4, '\0'), Content().mid(100, 4));
}

TEST_F(VnFileTest, ChangesByAnotherWriterShowOnDisk)
{
    VnFile file(mPath);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QString message;
    EXPECT_FALSE(file.HasChangedOnDisk(&message));
    EXPECT_TRUE(message.isEmpty());
    WriteContent(QByteArray(3000, 'b'));
    EXPECT_TRUE(file.HasChangedOnDisk(&message));
    EXPECT_EQ(QStringLiteral("The file has changed on disk since you opened it."), message);
    EXPECT_TRUE(file.HasChangedOnDisk());  // the stored fingerprint stays
}

TEST_F(VnFileTest, ContainerFingerprintIgnoresTheLockNote)
{
    VnContainerReader container{VnContainerSettings()};
    container.AddEntryFromData(QStringLiteral("[Content_Types].xml"), false, QByteArray("<Types/>"));
    container.AddEntryFromData(QStringLiteral("vn/model.xml"), false, QByteArray("<Model/>"));
    {
        VnFile file(mPath);
        VnFile::OpenFileWithError(file, QIODevice::WriteOnly | QIODevice::Truncate, QString());
        container.Write(&file);
        file.EndWrite();
        container.WriteLockNote(&file, QStringLiteral("Bob"));
        EXPECT_FALSE(file.HasChangedOnDisk());
        EXPECT_EQ(container.Fingerprint(), file.StoredFingerprint());
    }
    VnFile file(mPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    VnContainerReader read(&file);
    EXPECT_EQ(QStringLiteral("Bob"), read.ReadLockNote(&file));
    EXPECT_EQ(container.Fingerprint(), file.StoredFingerprint());
}

TEST_F(VnFileTest, OpenForEditingNamesWhoWorksOnTheFile)
{
    Vn::Kernel::ApplicationSettings()->setValue(QStringLiteral("UserName"), QStringLiteral("Carol"));
    VnContainerReader container{VnContainerSettings()};
    container.AddEntryFromData(QStringLiteral("[Content_Types].xml"), false, QByteArray("<Types/>"));
    VnFile editor(mPath);
    VnFile::OpenFileWithError(editor, QIODevice::ReadWrite | QIODevice::Truncate, QString());
    ASSERT_TRUE(editor.IsLocked());
    EXPECT_EQ(1, editor.WriteDepth());
    EXPECT_EQ(kWriting, LocksOf(mPath));
    container.Write(&editor);
    editor.EndWrite();

    const QString name = QDir::toNativeSeparators(mPath);
    const struct
    {
        const char* note;
        QString errorText;
        QString message;
    } cases[] = {
        {"", QString(), QStringLiteral("Someone is working on %1.").arg(name)},
        {"Bob", QString(), QStringLiteral("Bob is working on %1.").arg(name)},
        {"Carol", QString(), QStringLiteral("You are already working on %1.").arg(name)},
        {"Bob", QStringLiteral("Cannot save."), QStringLiteral("Cannot save.\nBob is working on %1.").arg(name)},
    };
    for (const auto& test : cases) {
        container.WriteLockNote(&editor, QString::fromUtf8(test.note));
        for (QIODevice::OpenMode mode : {QIODevice::OpenMode(QIODevice::ReadWrite),
                                         QIODevice::OpenMode(QIODevice::WriteOnly | QIODevice::Truncate)}) {
            VnFile second(mPath);
            EXPECT_EQ(test.message,
                      RaisedBy([&] { VnFile::OpenFileWithError(second, mode, test.errorText); }))
                << test.note;
        }
    }
    EXPECT_EQ(kEditing, LocksOf(mPath));
}

TEST_F(VnFileTest, OpenFailuresNameTheOperation)
{
    const QString missing = mDir.filePath(QStringLiteral("no/such/folder/model.vnax"));
    const struct
    {
        QIODevice::OpenMode mode;
        QString errorText;
        QString lead;
    } cases[] = {
        {QIODevice::ReadOnly, QString(), QStringLiteral("Cannot read from non-existing file.")},
        {QIODevice::ReadWrite, QString(), QStringLiteral("Cannot open file for writing.")},
        {QIODevice::ReadOnly, QStringLiteral("Cannot import."), QStringLiteral("Cannot import.")},
    };
    for (const auto& test : cases) {
        VnFile file(missing);
        const QString message = RaisedBy([&] { VnFile::OpenFileWithError(file, test.mode, test.errorText); });
        EXPECT_TRUE(message.startsWith(test.lead + QLatin1Char('\n'))) << message.toStdString();
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(missing))) << message.toStdString();
    }
}

// Connects by script: each remote name is recorded, answered with the next code, and may make
// folders appear as a mounted share would.
class ScriptedConnector : public VnNetworkConnector
{
public:
    QStringList remoteNames;
    QVector<uint32_t> answers;
    std::function<void(const QString&)> onConnect;

    uint32_t Connect(const QString& remoteName) override
    {
        remoteNames << remoteName;
        if (onConnect)
            onConnect(remoteName);
        return answers.isEmpty() ? Success : answers.takeFirst();
    }
};

class VnFileNetworkTest : public VnFileTest
{
protected:
    void SetUp() override
    {
        VnFileTest::SetUp();
        mConnector = std::make_shared<ScriptedConnector>();
        Vn::Kernel::SetNetworkConnector(mConnector);
    }
    void TearDown() override { Vn::Kernel::SetNetworkConnector(nullptr); }

    std::shared_ptr<ScriptedConnector> mConnector;
};

TEST_F(VnFileNetworkTest, ConnectsTheFoldersUpToTheServerUntilTheFileOpens)
{
    // "//tmp/x/share/folder/doc" names the server "tmp" to the URL and a local path to the file.
    const QString root = QDir(mDir.path()).canonicalPath();
    ASSERT_TRUE(root.startsWith(QLatin1Char('/')));
    const QString unc = QLatin1Char('/') + root;
    const QString server = QUrl(unc, QUrl::TolerantMode).host();
    ASSERT_FALSE(server.isEmpty());
    ASSERT_EQ(root.section(QLatin1Char('/'), 1, 1), server) << "the temporary folder's name must be lower case";
    const QString share = unc + QStringLiteral("/share");
    const QString path = share + QStringLiteral("/folder/doc.vnax");

    // The folder connects but the file still does not open; the share then makes the folder
    // appear and the open succeeds.
    mConnector->onConnect = [&](const QString& remote) {
        if (remote == share)
            QDir().mkpath(root + QStringLiteral("/share/folder"));
    };
    VnFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    EXPECT_TRUE(file.IsLocked());
    EXPECT_EQ((QStringList{share + QStringLiteral("/folder"), share}), mConnector->remoteNames);

    // Nothing appears: the attempts climb to the server and end there with the open's error.
    mConnector->remoteNames.clear();
    mConnector->onConnect = nullptr;
    VnFile missing(unc + QStringLiteral("/other/folder/doc.vnax"));
    EXPECT_FALSE(missing.open(QIODevice::ReadOnly));
    const QString otherPath = QUrl(missing.fileName(), QUrl::TolerantMode).path();
    ASSERT_EQ(otherPath.count(QLatin1Char('/')), mConnector->remoteNames.size());
    EXPECT_EQ(unc + QStringLiteral("/other/folder"), mConnector->remoteNames.first());
    EXPECT_EQ(unc + QStringLiteral("/other"), mConnector->remoteNames[1]);
    EXPECT_EQ(QStringLiteral("//") + server, mConnector->remoteNames.last());
}

TEST_F(VnFileNetworkTest, FailedConnectionEndsTheOpenWithItsText)
{
    const struct
    {
        uint32_t code;
        QString text;
    } cases[] = {
        {VnNetworkConnector::Cancelled, QStringLiteral("Nework device access cancelled by user.")},
        {VnNetworkConnector::BadNetPath, QStringLiteral("Network device path not found.")},
        {VnNetworkConnector::SessionCredentialConflict,
         QStringLiteral("Multiple connections to network device by the same user, using more than one user name, "
                        "are not allowed.Disconnect all previous connections to network device and try again.")},
        {VnNetworkConnector::NotSupported,
         QStringLiteral("Connecting network devices is not supported on this system.")},
        {1234, QStringLiteral("Network device error 0x4d2.")},
    };
    for (const auto& test : cases) {
        mConnector->remoteNames.clear();
        mConnector->answers = {VnNetworkConnector::Success, test.code};
        VnFile file(QStringLiteral("//fileserver/share/folder/doc.vnax"));
        EXPECT_FALSE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(test.text, file.errorString());
        EXPECT_EQ((QStringList{QStringLiteral("//fileserver/share/folder"), QStringLiteral("//fileserver/share")}),
                  mConnector->remoteNames);
    }
    // A local path is never connected.
    mConnector->remoteNames.clear();
    VnFile local(mDir.filePath(QStringLiteral("missing/doc.vnax")));
    EXPECT_FALSE(local.open(QIODevice::ReadOnly));
    EXPECT_TRUE(mConnector->remoteNames.isEmpty());
}

TEST(VnNetworkConnector, ThePlatformConnectorAnswersUnsupported)
{
    VnFile file(QStringLiteral("//fileserver/share/doc.vnax"));
    EXPECT_FALSE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QStringLiteral("Connecting network devices is not supported on this system."), file.errorString());
}

}  // namespace
