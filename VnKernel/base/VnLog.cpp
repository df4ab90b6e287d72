#include "base/VnLog.h"

#include "base/VnApplicationHooks.h"

#include <QAuthenticator>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaEnum>
#include <QMutex>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTime>
#include <QUrl>

#include <atomic>
#include <iterator>
#include <memory>

namespace {

constexpr int BodyBytesShown = 1000;
const QString Mask = QStringLiteral("******");

struct LogFile
{
    LogFile(const char* bannerText, const char* failureText) : banner(bannerText), failure(failureText) {}

    const char* banner;
    const char* failure;
    std::atomic<bool> on{false};
    QMutex mutex;
    QString path;
    std::unique_ptr<QFile> file;  // open from the first line after switching on
};

LogFile& NetworkLog()
{
    static LogFile log{"***** Network logging started ", QT_TRANSLATE_NOOP("QObject", "Unable to create network log.")};
    return log;
}

LogFile& GameLog()
{
    static LogFile log{"***** Game logging started ", QT_TRANSLATE_NOOP("QObject", "Unable to create game log.")};
    return log;
}

void SetLogFile(LogFile& log, const QString& path)
{
    QMutexLocker lock(&log.mutex);
    log.file.reset();
    log.path = path;
    log.on.store(!path.isEmpty());
}

QString LogFilePath(LogFile& log)
{
    QMutexLocker lock(&log.mutex);
    return log.path;
}

// Opens the file on first use; returns the text to report when that fails.
QString OpenLog(LogFile& log)
{
    const QFileInfo info(log.path);
    const QString folder = info.absolutePath();
    if (!QDir(folder).exists() && !QDir().mkpath(folder))
        return QCoreApplication::translate("QObject", "Could not create log file directory %1.")
            .arg(QDir::toNativeSeparators(folder));
    auto file = std::make_unique<QFile>(info.absoluteFilePath());
    if (!file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return QCoreApplication::translate("QObject", log.failure) + QLatin1Char('\n') + file->errorString();
    log.file = std::move(file);
    const QString banner = QString::fromLatin1(log.banner)
                           + QDateTime::currentDateTimeUtc().toString(Qt::ISODate) + QLatin1Char('\n');
    log.file->write(banner.toUtf8());
    return QString();
}

void WriteLog(LogFile& log, const QString& line)
{
    if (!log.on.load(std::memory_order_relaxed))
        return;
    QString failure;
    {
        QMutexLocker lock(&log.mutex);
        if (!log.on.load())
            return;
        if (!log.file)
            failure = OpenLog(log);
        if (failure.isEmpty()) {
            const QString text = QLatin1Char('[') + QTime::currentTime().toString(QStringLiteral("hh:mm:ss:zzz"))
                                 + QLatin1Char(']') + line + QLatin1Char('\n');
            log.file->write(text.toUtf8());
            log.file->flush();
        } else {
            log.on.store(false);
        }
    }
    // Outside the lock: the box runs an event loop in which further lines may be logged.
    if (!failure.isEmpty())
        Vn::Kernel::Warning(QString(), failure, Vn::Kernel::WarningOkButton, Vn::Kernel::WarningOkButton);
}

QString OneLine(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// The first bytes of a body as text, with the value of every JSON "Password" member masked, also one
// cut off at the end of the shown part.
QString BodyText(const QByteArray& body)
{
    static const QRegularExpression password(
        QStringLiteral(R"re(("password"\s*:\s*)("(?:[^"\\]|\\.)*(?:"|\\?$)|[^\s,}\]]+))re"),
        QRegularExpression::CaseInsensitiveOption);
    QString text = QString::fromUtf8(body.left(BodyBytesShown));
    text.replace(password, QStringLiteral("\\1\"") + Mask + QLatin1Char('"'));
    return text;
}

// Headers that carry credentials or session tokens: their values never reach the log.
bool IsCredentialHeader(const QByteArray& name)
{
    for (const char* secret : {"Authorization", "Proxy-Authorization", "Cookie", "Set-Cookie"}) {
        if (name.compare(secret, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString HeaderText(const QList<QNetworkReply::RawHeaderPair>& headers)
{
    QString text;
    for (const auto& header : headers) {
        text += QString::fromLatin1(header.first) + QLatin1Char('=')
                + (IsCredentialHeader(header.first) ? Mask : QString::fromLatin1(header.second)) + QLatin1Char(';');
    }
    return text;
}

// QNetworkRequest::Attribute has no meta-object: its names in value order.
constexpr const char* AttributeNames[] = {
    "HttpStatusCodeAttribute", "HttpReasonPhraseAttribute", "RedirectionTargetAttribute",
    "ConnectionEncryptedAttribute", "CacheLoadControlAttribute", "CacheSaveControlAttribute",
    "SourceIsFromCacheAttribute", "DoNotBufferUploadDataAttribute", "HttpPipeliningAllowedAttribute",
    "HttpPipeliningWasUsedAttribute", "CustomVerbAttribute", "CookieLoadControlAttribute",
    "AuthenticationReuseAttribute", "CookieSaveControlAttribute", "MaximumDownloadBufferSizeAttribute",
    "DownloadBufferAttribute", "SynchronousRequestAttribute", "BackgroundRequestAttribute",
    "SpdyAllowedAttribute", "SpdyWasUsedAttribute", "EmitAllUploadProgressSignalsAttribute",
    "FollowRedirectsAttribute", "Http2AllowedAttribute", "Http2WasUsedAttribute",
    "OriginalContentLengthAttribute", "RedirectPolicyAttribute", "Http2DirectAttribute",
    "ResourceTypeAttribute", "AutoDeleteReplyOnFinishAttribute"};
static_assert(std::size(AttributeNames) == QNetworkRequest::AutoDeleteReplyOnFinishAttribute + 1);

template <class AttributeOf>
QString AttributeText(AttributeOf attributeOf)
{
    QStringList parts;
    for (int code = 0; code < int(std::size(AttributeNames)); ++code) {
        const QVariant value = attributeOf(QNetworkRequest::Attribute(code));
        if (!value.isValid())
            continue;
        QString valueText = value.toString();
        if (valueText.isEmpty() && !value.canConvert<QString>())
            valueText = QString::fromLatin1(value.typeName());
        parts << QString::fromLatin1(AttributeNames[code]) + QLatin1Char('=') + valueText;
    }
    return parts.join(QLatin1String(", "));
}

QString ProxyTypeName(QNetworkProxy::ProxyType type)
{
    switch (type) {
    case QNetworkProxy::DefaultProxy: return QStringLiteral("DefaultProxy");
    case QNetworkProxy::Socks5Proxy: return QStringLiteral("Socks5Proxy");
    case QNetworkProxy::NoProxy: return QStringLiteral("NoProxy");
    case QNetworkProxy::HttpProxy: return QStringLiteral("HttpProxy");
    case QNetworkProxy::HttpCachingProxy: return QStringLiteral("HttpCachingProxy");
    case QNetworkProxy::FtpCachingProxy: return QStringLiteral("FtpCachingProxy");
    }
    return QString::number(int(type));
}

QString CapabilitiesText(QNetworkProxy::Capabilities capabilities)
{
    static const std::pair<QNetworkProxy::Capability, const char*> names[] = {
        {QNetworkProxy::TunnelingCapability, "Tunneling"},
        {QNetworkProxy::ListeningCapability, "Listening"},
        {QNetworkProxy::UdpTunnelingCapability, "UdpTunneling"},
        {QNetworkProxy::CachingCapability, "Caching"},
        {QNetworkProxy::HostNameLookupCapability, "HostNameLookup"},
        {QNetworkProxy::SctpTunnelingCapability, "SctpTunneling"},
        {QNetworkProxy::SctpListeningCapability, "SctpListening"}};
    QStringList parts;
    for (const auto& name : names)
        if (capabilities.testFlag(name.first))
            parts << QString::fromLatin1(name.second);
    return parts.join(QLatin1Char('|'));
}

}  // namespace

namespace Vn::Kernel {

void SetNetworkLogFile(const QString& path)
{
    SetLogFile(NetworkLog(), path);
}

void SetGameLogFile(const QString& path)
{
    SetLogFile(GameLog(), path);
}

QString NetworkLogFile()
{
    return LogFilePath(NetworkLog());
}

QString GameLogFile()
{
    return LogFilePath(GameLog());
}

bool NetworkLogging()
{
    return NetworkLog().on.load(std::memory_order_relaxed);
}

bool GameLogging()
{
    return GameLog().on.load(std::memory_order_relaxed);
}

void WriteNetworkLog(const QString& line)
{
    WriteLog(NetworkLog(), line);
}

void WriteGameLog(const QString& line)
{
    WriteLog(GameLog(), line);
}

QString MaskedPassword(const QString& password)
{
    return password.isEmpty() ? QString() : Mask;
}

QString UrlLogText(const QUrl& url)
{
    if (url.password().isEmpty())
        return url.toString();
    QUrl shown(url);
    shown.setPassword(Mask);
    return shown.toString();
}

QString ProxyLogText(const QNetworkProxy& proxy)
{
    return QStringLiteral("%1 %2:%3 Capabilities=%4 User=\"%5\" Password=\"%6\"")
        .arg(ProxyTypeName(proxy.type()), proxy.hostName(), QString::number(proxy.port()),
             CapabilitiesText(proxy.capabilities()), proxy.user(), MaskedPassword(proxy.password()));
}

QString NetworkRequestText(const QNetworkRequest& request, const QByteArray& body)
{
    QList<QNetworkReply::RawHeaderPair> headers;
    for (const QByteArray& name : request.rawHeaderList())
        headers.append({name, request.rawHeader(name)});
    const QString text = QStringLiteral("Submit network request %1 %2 %3 %4")
                             .arg(UrlLogText(request.url()), HeaderText(headers),
                                  AttributeText([&](QNetworkRequest::Attribute code) { return request.attribute(code); }),
                                  BodyText(body));
    return OneLine(text);
}

QString NetworkResponseText(QNetworkReply* reply, const QByteArray& body)
{
    QString error;
    QString url;
    QString headers;
    QString attributes;
    if (reply) {
        if (reply->error() != QNetworkReply::NoError) {
            const char* name = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(reply->error());
            error = QStringLiteral("Network error=%1")
                        .arg(name ? QString::fromLatin1(name) : QString::number(int(reply->error())));
        }
        url = UrlLogText(reply->url());
        headers = HeaderText(reply->rawHeaderPairs());
        attributes = AttributeText([&](QNetworkRequest::Attribute code) { return reply->attribute(code); });
    }
    const QString text = QStringLiteral("Receive network response %1 %2 %3 %4 %5")
                             .arg(error, url, headers, attributes, BodyText(body));
    return OneLine(text);
}

void LogNetworkRequest(const QNetworkRequest& request, const QByteArray& body)
{
    if (NetworkLogging())
        WriteNetworkLog(NetworkRequestText(request, body));
}

void LogNetworkResponse(QNetworkReply* reply, const QByteArray& body)
{
    if (NetworkLogging())
        WriteNetworkLog(NetworkResponseText(reply, body));
}

void LogAuthentication(QNetworkReply* reply, QAuthenticator* authenticator, const QString& note)
{
    if (!NetworkLogging())
        return;
    WriteNetworkLog(QStringLiteral("authenticationRequired %1 User=\"%2\" Password=\"%3\" %4")
                        .arg(reply ? UrlLogText(reply->url()) : QString(),
                             authenticator ? authenticator->user() : QString(),
                             authenticator ? MaskedPassword(authenticator->password()) : QString(), note));
}

void LogProxyAuthentication(const QNetworkProxy& proxy, QAuthenticator* authenticator, const QString& note)
{
    if (!NetworkLogging())
        return;
    WriteNetworkLog(QStringLiteral("proxyAuthenticationRequired %1 Cred={User:\"%2\" Password:\"%3\"} %4")
                        .arg(ProxyLogText(proxy), authenticator ? authenticator->user() : QString(),
                             authenticator ? MaskedPassword(authenticator->password()) : QString(), note));
}

}  // namespace Vn::Kernel
