#pragma once

#include <QString>

class QAuthenticator;

// The credential vault. An entry's target is "Kelvaron_Orvo_" + the kind's word + ":" + the name.
// Entries are kept in the desktop's secret service; when none is available, and for Session
// persistence, they live in the process's session store until the program ends.
namespace Vn::Kernel {

enum CredentialKind
{
    HttpCredentials = 0,
    ProxyCredentials = 1,
    KeyCredentials = 2
};

enum class CredentialPersistence
{
    Session = 1,  // until the program ends
    LocalMachine = 2,
    Enterprise = 3
};

// "Kelvaron_Orvo_http:name" and so on; a kind outside 0 to 2 raises VnSystemException.
QString CredentialTarget(int kind, const QString& name);

// True and the entry's user and password when the entry exists, else false with both unchanged.
bool ReadCredentials(int kind, const QString& name, QString& user, QString& password);
// The same, putting a found entry's user and password into the authenticator.
bool ReadCredentials(int kind, const QString& name, QAuthenticator* authenticator);
// Creates or replaces the entry; returns whether a store accepted it.
bool WriteCredentials(int kind, const QString& name, const QString& user, const QString& password,
                      CredentialPersistence persistence = CredentialPersistence::Enterprise);
// Removes the entry; false when there was none or it could not be removed.
bool DeleteCredentials(int kind, const QString& name);

// Network-log lines of credential stores, "Credentials in <store>: ...", the password masked.
void LogCredentialsAccess(const QString& store, const QString& target, const QString& user, const QString& password);
void LogCredentialsMissing(const QString& store, const QString& target);
void LogCredentialsRegistration(const QString& store, const QString& target, const QString& user,
                                const QString& password);

}  // namespace Vn::Kernel

// The vault under the names the key Parts use.
class VnCredentials
{
public:
    static bool Read(int kind, const QString& target, QString& user, QString& password)
    {
        return Vn::Kernel::ReadCredentials(kind, target, user, password);
    }
    static bool Store(int kind, const QString& target, const QString& user, const QString& password)
    {
        return Vn::Kernel::WriteCredentials(kind, target, user, password);
    }
};
