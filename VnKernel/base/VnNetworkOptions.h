#pragma once

#include <QNetworkProxy>
#include <QString>

#include <cstdint>

class QAuthenticator;
class QUrl;

// The application's proxy settings, stored in the group "Network Options" of the native settings
// store and of the INI settings file. The proxy settings view writes the four fields directly.
//
// On this platform the "Internet Explorer" (2) and "default configuration" (3) modes read the
// variables http_proxy, https_proxy and no_proxy (either case); proxy scripts and the network query
// (4) cannot be resolved and fail.
class VnNetworkOptions
{
public:
    enum Mode : int32_t
    {
        DetectAutomatically = 0,
        ManualSettings = 1,
        InternetExplorerSettings = 2,
        DefaultConfiguration = 3,
        NetworkQuery = 4
    };
    enum ProxyKind : int32_t
    {
        NoProxy = 0,
        FixedProxy = 1,  // a list of "<scheme>=<host>[:<port>]" entries
        ProxyScript = 2
    };

    // What a mode yields now; a non-empty error means the values could not be read or are invalid.
    struct Settings
    {
        int32_t Kind = NoProxy;
        QString Address;
        QString Bypass;
        QString Error;
    };

    int32_t mMode = DetectAutomatically;
    int32_t mProxyKind = NoProxy;
    QString mProxyAddress;  // proxy list or script address
    QString mBypassList;

    Settings EffectiveSettings(int32_t mode) const;
    // True with the proxy "host[:port]" chosen for the target (empty for a direct connection), or
    // false with the error text.
    bool ResolveProxy(const QUrl& target, QString& proxy, QString& error) const;
    // No proxy when none applies or the resolution fails (error set), else an HTTP proxy carrying the
    // credentials the vault holds for its host (kind "proxy").
    QNetworkProxy ProxyForUrl(const QUrl& target, QString& error) const;
    // Writes the INI store, then the native store.
    void Save() const;
};

namespace Vn::Kernel {

// Reads the options from the stores, replacing the values held in memory: the native store first,
// the INI store for keys missing there; a missing mode or one outside 0 to 4 reads as 0.
void SystemProxySettings(VnNetworkOptions& options);
void SaveSystemProxySettings(const VnNetworkOptions& options);

// The error text of a fixed proxy list, empty when the list is valid.
QString ProxyListError(const QString& list);

// Writes the authenticator's user and password to the vault (kind "proxy", the proxy's host) when
// store is set; returns whether they were written.
bool StoreProxyCredentials(const QNetworkProxy& proxy, QAuthenticator* authenticator, bool store);

}  // namespace Vn::Kernel
