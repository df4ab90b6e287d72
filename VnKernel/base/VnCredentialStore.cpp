#include "base/VnCredentialStore.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QTimer>

#include <qt5keychain/keychain.h>

#include <mutex>

VnCredentialStore::~VnCredentialStore() = default;

VnMemoryCredentialStore::VnMemoryCredentialStore(const QString& name) : mName(name) {}

QString VnMemoryCredentialStore::Name() const
{
    return mName;
}

VnCredentialStore::Status VnMemoryCredentialStore::Read(const QString& target, QString& user, QString& password)
{
    QMutexLocker lock(&mMutex);
    const auto entry = mEntries.constFind(target);
    if (entry == mEntries.constEnd())
        return Status::NotFound;
    user = entry->User;
    password = entry->Password;
    return Status::Ok;
}

VnCredentialStore::Status VnMemoryCredentialStore::Write(const QString& target, const QString& user,
                                                         const QString& password)
{
    QMutexLocker lock(&mMutex);
    mEntries.insert(target, {user, password});
    return Status::Ok;
}

VnCredentialStore::Status VnMemoryCredentialStore::Remove(const QString& target)
{
    QMutexLocker lock(&mMutex);
    return mEntries.remove(target) > 0 ? Status::Ok : Status::NotFound;
}

void VnMemoryCredentialStore::Clear()
{
    QMutexLocker lock(&mMutex);
    mEntries.clear();
}

namespace {

const QString KeychainService = QStringLiteral("Kelvaron_Orvo");
const QString UserMember = QStringLiteral("User");
const QString PasswordMember = QStringLiteral("Password");

// Runs a keychain job to its end in a local event loop; false when it did not end in time, in which
// case the job deletes itself whenever it ends.
bool RunJob(QKeychain::Job* job, int timeoutMs)
{
    QEventLoop loop;
    bool finished = false;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job->start();
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!finished)
        job->setAutoDelete(true);
    return finished;
}

template <class Job>
Job* NewJob(const QString& target)
{
    auto* job = new Job(KeychainService);
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(target);
    return job;
}

}  // namespace

VnKeychainCredentialStore::VnKeychainCredentialStore(int timeoutMs) : mTimeoutMs(timeoutMs) {}

QString VnKeychainCredentialStore::Name() const
{
    return QStringLiteral("Vault");
}

VnCredentialStore::Status VnKeychainCredentialStore::StatusOf(int keychainError)
{
    switch (keychainError) {
    case QKeychain::NoError: return Status::Ok;
    case QKeychain::EntryNotFound: return Status::NotFound;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
    case QKeychain::OtherError: mUnavailable = true; return Status::Unavailable;
    default: return Status::Failed;
    }
}

VnCredentialStore::Status VnKeychainCredentialStore::Read(const QString& target, QString& user, QString& password)
{
    if (mUnavailable || !QCoreApplication::instance())
        return Status::Unavailable;
    auto* job = NewJob<QKeychain::ReadPasswordJob>(target);
    if (!RunJob(job, mTimeoutMs)) {
        mUnavailable = true;
        return Status::Unavailable;
    }
    const std::unique_ptr<QKeychain::ReadPasswordJob> done(job);
    const Status status = StatusOf(done->error());
    if (status != Status::Ok)
        return status;
    const QJsonDocument data = QJsonDocument::fromJson(done->binaryData());
    if (!data.isObject())
        return Status::Failed;
    user = data.object().value(UserMember).toString();
    password = data.object().value(PasswordMember).toString();
    return Status::Ok;
}

VnCredentialStore::Status VnKeychainCredentialStore::Write(const QString& target, const QString& user,
                                                           const QString& password)
{
    if (mUnavailable || !QCoreApplication::instance())
        return Status::Unavailable;
    auto* job = NewJob<QKeychain::WritePasswordJob>(target);
    job->setBinaryData(QJsonDocument(QJsonObject{{UserMember, user}, {PasswordMember, password}})
                           .toJson(QJsonDocument::Compact));
    if (!RunJob(job, mTimeoutMs)) {
        mUnavailable = true;
        return Status::Unavailable;
    }
    const std::unique_ptr<QKeychain::WritePasswordJob> done(job);
    return StatusOf(done->error());
}

VnCredentialStore::Status VnKeychainCredentialStore::Remove(const QString& target)
{
    if (mUnavailable || !QCoreApplication::instance())
        return Status::Unavailable;
    auto* job = NewJob<QKeychain::DeletePasswordJob>(target);
    if (!RunJob(job, mTimeoutMs)) {
        mUnavailable = true;
        return Status::Unavailable;
    }
    const std::unique_ptr<QKeychain::DeletePasswordJob> done(job);
    return StatusOf(done->error());
}

namespace {

std::mutex gPersistentMutex;
std::shared_ptr<VnCredentialStore> gPersistent;

}  // namespace

namespace Vn::Kernel {

VnMemoryCredentialStore& SessionCredentialStore()
{
    static VnMemoryCredentialStore store(QStringLiteral("Session"));
    return store;
}

std::shared_ptr<VnCredentialStore> PersistentCredentialStore()
{
    std::lock_guard<std::mutex> lock(gPersistentMutex);
    if (!gPersistent)
        gPersistent = std::make_shared<VnKeychainCredentialStore>();
    return gPersistent;
}

void SetPersistentCredentialStore(std::shared_ptr<VnCredentialStore> store)
{
    std::lock_guard<std::mutex> lock(gPersistentMutex);
    gPersistent = std::move(store);
}

}  // namespace Vn::Kernel
