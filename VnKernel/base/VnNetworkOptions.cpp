#include "base/VnNetworkOptions.h"

#include "base/VnCredentials.h"

#include <QAuthenticator>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QSettings>
#include <QUrl>

#include <memory>

namespace {

const QString Group = QStringLiteral("Network Options");
const QString ModeKey = QStringLiteral("mode");
const QString UrlListKey = QStringLiteral("ProxyUrlList");
const QString ScriptKey = QStringLiteral("ProxyScriptUrl");
const QString BypassKey = QStringLiteral("ProxyBypassUrlList");

// A proxy address without a port is reached on this one.
constexpr int DefaultProxyPort = 80;

QString Tr(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

QString ExplorerError()
{
    return Tr("Unable to get Internet Explorer settings");
}

QString DefaultConfigurationError()
{
    return Tr("Unable to get default WinHTTP settings");
}

QString UnknownSettingError()
{
    return Tr("Unkown network setting");
}

std::unique_ptr<QSettings> OpenStore(QSettings::Format format)
{
    auto store = std::make_unique<QSettings>(format, QSettings::UserScope, QCoreApplication::organizationName(),
                                             QCoreApplication::applicationName());
    store->beginGroup(Group);
    return store;
}

struct ProxyEntry
{
    QString Scheme;
    QString Host;
    int Port = -1;
};

// Splits "host", "host:port", "[v6]:port", optionally behind "<scheme>://" and before "/".
// Returns false with the error text.
bool ParseProxyAddress(QString address, const QString& shown, QString& host, int& port, QString& error)
{
    const int schemeEnd = address.indexOf(QLatin1String("://"));
    if (schemeEnd >= 0)
        address = address.mid(schemeEnd + 3);
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    QString portText;
    bool hasPort = false;
    if (address.startsWith(QLatin1Char('['))) {
        const int close = address.indexOf(QLatin1Char(']'));
        const QString rest = close < 0 ? QString() : address.mid(close + 1);
        if (close < 0 || (!rest.isEmpty() && !rest.startsWith(QLatin1Char(':')))) {
            error = Tr("Invalid proxy: %1").arg(shown);
            return false;
        }
        host = address.mid(1, close - 1);
        hasPort = !rest.isEmpty();
        portText = rest.mid(1);
    } else {
        const int colon = address.lastIndexOf(QLatin1Char(':'));
        hasPort = colon >= 0;
        host = hasPort ? address.left(colon) : address;
        portText = hasPort ? address.mid(colon + 1) : QString();
    }
    port = -1;
    if (hasPort) {
        bool ok = false;
        const int value = portText.toInt(&ok);
        static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
        if (!ok || !digits.match(portText).hasMatch() || value < 1 || value > 65535) {
            error = Tr("Invalid proxy port: %1").arg(portText);
            return false;
        }
        port = value;
    }
    QUrl check;
    check.setHost(host, QUrl::StrictMode);
    if (host.isEmpty() || !check.isValid() || check.host().isEmpty()) {
        error = Tr("Invalid proxy: %1").arg(shown);
        return false;
    }
    return true;
}

QStringList ListItems(const QString& list)
{
    static const QRegularExpression separators(QStringLiteral("[;,\\s]+"));
    return list.split(separators, Qt::SkipEmptyParts);
}

// Reads a fixed proxy list, entries "<scheme>=<address>" separated by ";" or blanks.
QString ParseProxyList(const QString& list, QVector<ProxyEntry>& entries)
{
    static const QRegularExpression separators(QStringLiteral("[;\\s]+"));
    for (const QString& item : list.split(separators, Qt::SkipEmptyParts)) {
        const int equals = item.indexOf(QLatin1Char('='));
        if (equals <= 0 || equals == item.size() - 1)
            return Tr("Invalid proxy format: %1. Expected: <scheme>=<url>").arg(item);
        ProxyEntry entry;
        entry.Scheme = item.left(equals);
        QString error;
        if (!ParseProxyAddress(item.mid(equals + 1), item, entry.Host, entry.Port, error))
            return error;
        entries.append(entry);
    }
    return QString();
}

QString HostPortText(const QString& host, int port)
{
    const QString shownHost = host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host;
    return port < 0 ? shownHost : shownHost + QLatin1Char(':') + QString::number(port);
}

// True when the bypass list names the host: "*", "<local>" (a name without dots), wildcard
// patterns, ".domain" and "domain" (the domain and its sub-domains).
bool Bypassed(const QString& host, const QString& bypassList)
{
    const QString name = host.toLower();
    for (QString pattern : ListItems(bypassList)) {
        pattern = pattern.toLower();
        if (pattern == QLatin1String("*"))
            return true;
        if (pattern == QLatin1String("<local>")) {
            if (!name.contains(QLatin1Char('.')))
                return true;
        } else if (pattern.contains(QLatin1Char('*')) || pattern.contains(QLatin1Char('?'))) {
            const QRegularExpression wildcard(QRegularExpression::wildcardToRegularExpression(pattern));
            if (wildcard.match(name).hasMatch())
                return true;
        } else {
            if (pattern.startsWith(QLatin1Char('.')))
                pattern.remove(0, 1);
            if (name == pattern || name.endsWith(QLatin1Char('.') + pattern))
                return true;
        }
    }
    return false;
}

// The proxy that settings of a mode choose for the target.
bool ResolveWith(const VnNetworkOptions::Settings& settings, const QUrl& target, QString& proxy, QString& error)
{
    if (!settings.Error.isEmpty()) {
        error = settings.Error;
        return false;
    }
    switch (settings.Kind) {
    case VnNetworkOptions::NoProxy:
        proxy.clear();
        return true;
    case VnNetworkOptions::FixedProxy: {
        QVector<ProxyEntry> entries;
        error = ParseProxyList(settings.Address, entries);
        if (!error.isEmpty())
            return false;
        proxy.clear();
        if (Bypassed(target.host(), settings.Bypass))
            return true;
        for (const ProxyEntry& entry : qAsConst(entries)) {
            if (entry.Scheme.compare(target.scheme(), Qt::CaseInsensitive) == 0) {
                proxy = HostPortText(entry.Host, entry.Port);
                break;
            }
        }
        return true;
    }
    case VnNetworkOptions::ProxyScript:
        error = DefaultConfigurationError();  // proxy scripts cannot be run here
        return false;
    default:
        error = UnknownSettingError();
        return false;
    }
}

QString EnvironmentValue(const char* lowerName)
{
    const QByteArray name(lowerName);
    QByteArray value = qgetenv(name.constData());
    if (value.isEmpty())
        value = qgetenv(name.toUpper().constData());
    return QString::fromLocal8Bit(value).trimmed();
}

// The settings of the proxy variables of the environment; failure gives failureText.
VnNetworkOptions::Settings EnvironmentSettings(const QString& failureText)
{
    VnNetworkOptions::Settings settings;
    QStringList entries;
    const std::pair<const char*, QString> variables[] = {{"http_proxy", QStringLiteral("http")},
                                                         {"https_proxy", QStringLiteral("https")}};
    for (const auto& variable : variables) {
        QString value = EnvironmentValue(variable.first);
        if (value.isEmpty())
            continue;
        // The user information of "scheme://user:password@host:port" is not part of the address.
        const int at = value.lastIndexOf(QLatin1Char('@'));
        if (at >= 0) {
            const int schemeEnd = value.indexOf(QLatin1String("://"));
            const int start = schemeEnd >= 0 && schemeEnd < at ? schemeEnd + 3 : 0;
            value.remove(start, at + 1 - start);
        }
        QString host;
        int port = -1;
        QString ignored;
        if (!ParseProxyAddress(value, value, host, port, ignored)) {
            settings.Error = failureText;
            return settings;
        }
        entries << variable.second + QLatin1Char('=') + HostPortText(host, port);
    }
    if (!entries.isEmpty()) {
        settings.Kind = VnNetworkOptions::FixedProxy;
        settings.Address = entries.join(QLatin1Char(';'));
        settings.Bypass = ListItems(EnvironmentValue("no_proxy")).join(QLatin1Char(';'));
    }
    return settings;
}

}  // namespace

VnNetworkOptions::Settings VnNetworkOptions::EffectiveSettings(int32_t mode) const
{
    Settings settings;
    switch (mode) {
    case DetectAutomatically:
    case NetworkQuery:
        break;
    case ManualSettings:
        settings.Kind = mProxyKind;
        settings.Address = mProxyAddress;
        settings.Bypass = mBypassList;
        if (mProxyKind == FixedProxy)
            settings.Error = Vn::Kernel::ProxyListError(mProxyAddress);
        break;
    case InternetExplorerSettings:
        settings = EnvironmentSettings(ExplorerError());
        break;
    case DefaultConfiguration:
        settings = EnvironmentSettings(DefaultConfigurationError());
        break;
    default:
        settings.Error = UnknownSettingError();
        break;
    }
    return settings;
}

bool VnNetworkOptions::ResolveProxy(const QUrl& target, QString& proxy, QString& error) const
{
    proxy.clear();
    error.clear();
    if (!target.isValid() || target.scheme().isEmpty() || target.host().isEmpty()) {
        error = Tr("Invalid target url: %1").arg(target.toString());
        return false;
    }
    switch (mMode) {
    case ManualSettings:
    case InternetExplorerSettings:
    case DefaultConfiguration:
        return ResolveWith(EffectiveSettings(mMode), target, proxy, error);
    case NetworkQuery:
        error = DefaultConfigurationError();  // no network query here
        return false;
    case DetectAutomatically: {
        for (const int32_t mode : {InternetExplorerSettings, DefaultConfiguration}) {
            if (ResolveWith(EffectiveSettings(mode), target, proxy, error))
                return true;
        }
        error = DefaultConfigurationError();  // the network query fails
        return false;
    }
    default:
        error = UnknownSettingError();
        return false;
    }
}

QNetworkProxy VnNetworkOptions::ProxyForUrl(const QUrl& target, QString& error) const
{
    QString address;
    if (!ResolveProxy(target, address, error) || address.isEmpty())
        return QNetworkProxy(QNetworkProxy::NoProxy);
    QString host;
    int port = -1;
    if (!ParseProxyAddress(address, address, host, port, error))
        return QNetworkProxy(QNetworkProxy::NoProxy);
    QNetworkProxy proxy(QNetworkProxy::HttpProxy, host, quint16(port < 0 ? DefaultProxyPort : port));
    QString user;
    QString password;
    if (Vn::Kernel::ReadCredentials(Vn::Kernel::ProxyCredentials, host, user, password)) {
        proxy.setUser(user);
        proxy.setPassword(password);
    }
    return proxy;
}

void VnNetworkOptions::Save() const
{
    for (const QSettings::Format format : {QSettings::IniFormat, QSettings::NativeFormat}) {
        const auto store = OpenStore(format);
        store->setValue(ModeKey, int(mMode));
        const bool proxySet = (mProxyKind == FixedProxy || mProxyKind == ProxyScript) && !mProxyAddress.isEmpty();
        const QString& addressKey = mProxyKind == FixedProxy ? UrlListKey : ScriptKey;
        const QString& otherKey = mProxyKind == FixedProxy ? ScriptKey : UrlListKey;
        if (proxySet) {
            store->setValue(addressKey, mProxyAddress);
            store->remove(otherKey);
        } else {
            store->remove(UrlListKey);
            store->remove(ScriptKey);
        }
        if (proxySet && !mBypassList.isEmpty())
            store->setValue(BypassKey, mBypassList);
        else
            store->remove(BypassKey);
        store->sync();
    }
}

namespace Vn::Kernel {

void SystemProxySettings(VnNetworkOptions& options)
{
    const auto native = OpenStore(QSettings::NativeFormat);
    const auto ini = OpenStore(QSettings::IniFormat);
    const auto value = [&](const QString& key) { return native->contains(key) ? native->value(key) : ini->value(key); };

    bool ok = false;
    const int mode = value(ModeKey).toInt(&ok);
    options.mMode = ok && mode >= 0 && mode <= VnNetworkOptions::NetworkQuery ? mode
                                                                              : VnNetworkOptions::DetectAutomatically;
    const QString urlList = value(UrlListKey).toString();
    const QString script = urlList.isEmpty() ? value(ScriptKey).toString() : QString();
    options.mProxyKind = !urlList.isEmpty() ? VnNetworkOptions::FixedProxy
                         : !script.isEmpty() ? VnNetworkOptions::ProxyScript
                                             : VnNetworkOptions::NoProxy;
    options.mProxyAddress = !urlList.isEmpty() ? urlList : script;
    options.mBypassList = options.mProxyKind != VnNetworkOptions::NoProxy ? value(BypassKey).toString() : QString();
}

void SaveSystemProxySettings(const VnNetworkOptions& options)
{
    options.Save();
}

QString ProxyListError(const QString& list)
{
    QVector<ProxyEntry> entries;
    return ParseProxyList(list, entries);
}

bool StoreProxyCredentials(const QNetworkProxy& proxy, QAuthenticator* authenticator, bool store)
{
    if (!store || !authenticator)
        return false;
    return WriteCredentials(ProxyCredentials, proxy.hostName(), authenticator->user(), authenticator->password());
}

}  // namespace Vn::Kernel
