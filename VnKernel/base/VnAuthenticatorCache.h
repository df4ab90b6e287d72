#pragma once

#include <QMutex>
#include <QString>
#include <QVector>

class QAuthenticator;

namespace Vn::Kernel {

// The session authentication cache: the credentials used for each server host while the program
// runs, filled from the credential vault (kind "http") on first need.
class AuthenticatorCache
{
public:
    // Puts the host's credentials into the authenticator and returns true; false when there are none,
    // or when the session's credentials equal those the authenticator carries (the server has just
    // refused them). Port and realm do not select an entry.
    bool Apply(const QString& host, int port, const QString& realm, QAuthenticator* authenticator);
    // Records the credentials for the host, and writes them to the vault first when store is set.
    void Store(const QString& host, int port, const QString& realm, const QString& user, const QString& password,
               bool store);

private:
    // Replaces the user and password of the host's entry, or appends an entry.
    void Put(const QString& host, const QString& user, const QString& password);

    struct Entry
    {
        QString Host;
        QString User;
        QString Password;
    };
    QMutex mMutex;
    QVector<Entry> mEntries;
};

}  // namespace Vn::Kernel
