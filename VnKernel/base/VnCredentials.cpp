#include "base/VnCredentials.h"

#include "base/VnCredentialStore.h"
#include "base/VnException.h"
#include "base/VnLog.h"

#include <QAuthenticator>

namespace {

using Status = VnCredentialStore::Status;

void LogCredentials(const QString& store, const QString& text)
{
    Vn::Kernel::WriteNetworkLog(QStringLiteral("Credentials in %1: ").arg(store) + text);
}

}  // namespace

namespace Vn::Kernel {

QString CredentialTarget(int kind, const QString& name)
{
    static const char* const words[] = {"http", "proxy", "key"};
    if (kind < 0 || kind > 2)
        throw VnSystemException(__LINE__, "VnKernel/base/VnCredentials",
                                InvalidCaseText().arg(QStringLiteral("Vn::Kernel::CredentialTarget")));
    return QStringLiteral("Kelvaron_Orvo_") + QLatin1String(words[kind]) + QLatin1Char(':') + name;
}

void LogCredentialsAccess(const QString& store, const QString& target, const QString& user, const QString& password)
{
    if (NetworkLogging())
        LogCredentials(store, QStringLiteral("Accessing %1. User=\"%2\" Password=\"%3\".")
                                  .arg(target, user, MaskedPassword(password)));
}

void LogCredentialsMissing(const QString& store, const QString& target)
{
    if (NetworkLogging())
        LogCredentials(store, QStringLiteral("Cannot find credentials for %1.").arg(target));
}

void LogCredentialsRegistration(const QString& store, const QString& target, const QString& user,
                                const QString& password)
{
    if (NetworkLogging())
        LogCredentials(store, QStringLiteral("Registering credentials for %1. User=\"%2\" Password=\"%3\".")
                                  .arg(target, user, MaskedPassword(password)));
}

bool ReadCredentials(int kind, const QString& name, QString& user, QString& password)
{
    const QString target = CredentialTarget(kind, name);
    // A session entry is newer than any vault entry of the same target: writing to the vault
    // removes it.
    VnCredentialStore& session = SessionCredentialStore();
    QString foundUser;
    QString foundPassword;
    if (session.Read(target, foundUser, foundPassword) == Status::Ok) {
        LogCredentialsAccess(session.Name(), target, foundUser, foundPassword);
    } else {
        const auto vault = PersistentCredentialStore();
        if (vault->Read(target, foundUser, foundPassword) != Status::Ok) {
            LogCredentialsMissing(vault->Name(), target);
            return false;
        }
        LogCredentialsAccess(vault->Name(), target, foundUser, foundPassword);
    }
    user = foundUser;
    password = foundPassword;
    return true;
}

bool ReadCredentials(int kind, const QString& name, QAuthenticator* authenticator)
{
    QString user;
    QString password;
    if (!ReadCredentials(kind, name, user, password))
        return false;
    if (authenticator) {
        authenticator->setUser(user);
        authenticator->setPassword(password);
    }
    return true;
}

bool WriteCredentials(int kind, const QString& name, const QString& user, const QString& password,
                      CredentialPersistence persistence)
{
    const QString target = CredentialTarget(kind, name);
    VnCredentialStore& session = SessionCredentialStore();
    if (persistence != CredentialPersistence::Session) {
        const auto vault = PersistentCredentialStore();
        switch (vault->Write(target, user, password)) {
        case Status::Ok:
            session.Remove(target);
            LogCredentialsRegistration(vault->Name(), target, user, password);
            return true;
        case Status::Unavailable:
            break;  // kept for the session instead
        case Status::NotFound:
        case Status::Failed:
            if (NetworkLogging())
                LogCredentials(vault->Name(), QStringLiteral("Cannot register credentials for %1.").arg(target));
            return false;
        }
    }
    if (session.Write(target, user, password) != Status::Ok) {
        if (NetworkLogging())
            LogCredentials(session.Name(), QStringLiteral("Cannot register credentials for %1.").arg(target));
        return false;
    }
    LogCredentialsRegistration(session.Name(), target, user, password);
    return true;
}

bool DeleteCredentials(int kind, const QString& name)
{
    const QString target = CredentialTarget(kind, name);
    VnCredentialStore& session = SessionCredentialStore();
    const auto vault = PersistentCredentialStore();
    const bool fromSession = session.Remove(target) == Status::Ok;
    const bool fromVault = vault->Remove(target) == Status::Ok;
    if (NetworkLogging()) {
        const QString store = fromSession && !fromVault ? session.Name() : vault->Name();
        LogCredentials(store, (fromSession || fromVault ? QStringLiteral("Removing credentials for %1.")
                                                        : QStringLiteral("Cannot remove credentials for %1."))
                                  .arg(target));
    }
    return fromSession || fromVault;
}

}  // namespace Vn::Kernel
