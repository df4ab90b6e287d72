#pragma once

#include <QHash>
#include <QMutex>
#include <QString>

#include <atomic>
#include <memory>

// A place where credentials (user name and password) are kept under a target name.
class VnCredentialStore
{
public:
    enum class Status
    {
        Ok,
        NotFound,
        Unavailable,  // the store cannot be reached now; the caller may keep the entry elsewhere
        Failed
    };

    virtual ~VnCredentialStore();

    // The store's name in the log lines ("Session", "Vault").
    virtual QString Name() const = 0;
    // Leaves user and password unchanged unless the answer is Ok.
    virtual Status Read(const QString& target, QString& user, QString& password) = 0;
    virtual Status Write(const QString& target, const QString& user, const QString& password) = 0;
    virtual Status Remove(const QString& target) = 0;
};

// Credentials kept in process memory only: the session store, and the vault of tests.
class VnMemoryCredentialStore : public VnCredentialStore
{
public:
    explicit VnMemoryCredentialStore(const QString& name);

    QString Name() const override;
    Status Read(const QString& target, QString& user, QString& password) override;
    Status Write(const QString& target, const QString& user, const QString& password) override;
    Status Remove(const QString& target) override;
    void Clear();

private:
    struct Entry
    {
        QString User;
        QString Password;
    };
    const QString mName;
    QMutex mMutex;
    QHash<QString, Entry> mEntries;
};

// The desktop's secret service, reached through QtKeychain. Never falls back to a file: when no
// secret service answers, every operation reports Unavailable, and keeps doing so for the process.
class VnKeychainCredentialStore : public VnCredentialStore
{
public:
    // timeoutMs bounds each keychain job (the service may ask the user to unlock it).
    explicit VnKeychainCredentialStore(int timeoutMs = 60000);

    QString Name() const override;
    Status Read(const QString& target, QString& user, QString& password) override;
    Status Write(const QString& target, const QString& user, const QString& password) override;
    Status Remove(const QString& target) override;

private:
    Status StatusOf(int keychainError);  // also marks the store unavailable

    const int mTimeoutMs;
    std::atomic<bool> mUnavailable{false};
};

namespace Vn::Kernel {

// The process's session store: entries live until the program ends.
VnMemoryCredentialStore& SessionCredentialStore();
// The persistent store: the keychain unless another one was installed.
std::shared_ptr<VnCredentialStore> PersistentCredentialStore();
// Installs the persistent store (tests install a VnMemoryCredentialStore); null restores the keychain.
void SetPersistentCredentialStore(std::shared_ptr<VnCredentialStore> store);

}  // namespace Vn::Kernel
