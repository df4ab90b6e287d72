#include "base/VnAuthenticatorCache.h"

#include "base/VnCredentials.h"

#include <QAuthenticator>
#include <QMutexLocker>

namespace {

const QString SessionName = QStringLiteral("Session");

}  // namespace

namespace Vn::Kernel {

bool AuthenticatorCache::Apply(const QString& host, int /*port*/, const QString& /*realm*/,
                               QAuthenticator* authenticator)
{
    if (!authenticator)
        return false;
    {
        QMutexLocker lock(&mMutex);
        for (const Entry& entry : qAsConst(mEntries)) {
            if (entry.Host != host)
                continue;
            LogCredentialsAccess(SessionName, host, entry.User, entry.Password);
            if (entry.User == authenticator->user() && entry.Password == authenticator->password())
                return false;
            authenticator->setUser(entry.User);
            authenticator->setPassword(entry.Password);
            return true;
        }
    }
    LogCredentialsMissing(SessionName, host);
    // The vault is read outside the lock: the keychain may take long to answer.
    QString user;
    QString password;
    if (!ReadCredentials(HttpCredentials, host, user, password))
        return false;
    authenticator->setUser(user);
    authenticator->setPassword(password);
    Put(host, user, password);
    return true;
}

void AuthenticatorCache::Store(const QString& host, int /*port*/, const QString& /*realm*/, const QString& user,
                               const QString& password, bool store)
{
    if (store)
        WriteCredentials(HttpCredentials, host, user, password);
    LogCredentialsRegistration(SessionName, host, user, password);
    Put(host, user, password);
}

void AuthenticatorCache::Put(const QString& host, const QString& user, const QString& password)
{
    QMutexLocker lock(&mMutex);
    for (Entry& entry : mEntries) {
        if (entry.Host == host) {
            entry.User = user;
            entry.Password = password;
            return;
        }
    }
    mEntries.append({host, user, password});
}

}  // namespace Vn::Kernel
