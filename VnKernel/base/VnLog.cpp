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

// Keys whose values never reach the log, as JSON members, form fields and URL query items; matched
// as whole names, ignoring case.
bool IsSecretKey(const QString& key)
{
    for (const char* secret : {"password", "client_secret", "access_token", "refresh_token", "id_token", "token"}) {
        if (key.compare(QLatin1String(secret), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Just past the closing quote of the JSON string whose opening quote is at begin, or the end of a
// text that cuts it off.
int JsonStringEnd(const QString& text, int begin)
{
    for (int i = begin + 1; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\\'))
            ++i;
        else if (text[i] == QLatin1Char('"'))
            return i + 1;
    }
    return int(text.size());
}

// The characters of the closed JSON string text[begin, end), its escapes resolved.
QString JsonStringCharacters(const QString& text, int begin, int end)
{
    QString result;
    const int last = end - 1;
    for (int i = begin + 1; i < last; ++i) {
        if (text[i] != QLatin1Char('\\') || i + 1 >= last) {
            result += text[i];
            continue;
        }
        const QChar escaped = text[++i];
        bool ok = false;
        const ushort code = escaped == QLatin1Char('u') ? text.mid(i + 1, 4).toUShort(&ok, 16) : 0;
        if (ok && i + 4 < last) {
            result += QChar(code);
            i += 4;
        } else {
            switch (escaped.unicode()) {
            case 'b': result += QLatin1Char('\b'); break;
            case 'f': result += QLatin1Char('\f'); break;
            case 'n': result += QLatin1Char('\n'); break;
            case 'r': result += QLatin1Char('\r'); break;
            case 't': result += QLatin1Char('\t'); break;
            default: result += escaped; break;
            }
        }
    }
    return result;
}

// The text with the value of every JSON member of a secret key masked, a string cut off at the end
// as well; objects and arrays stay (their members are looked at on their own).
QString MaskJsonMembers(const QString& text)
{
    const int size = int(text.size());
    QString result;
    int copied = 0;
    int i = 0;
    while ((i = int(text.indexOf(QLatin1Char('"'), i))) >= 0) {
        const int keyEnd = JsonStringEnd(text, i);
        int value = keyEnd;
        while (value < size && text[value].isSpace())
            ++value;
        if (value >= size || text[value] != QLatin1Char(':')) {
            i = keyEnd;
            continue;
        }
        ++value;
        while (value < size && text[value].isSpace())
            ++value;
        if (!IsSecretKey(JsonStringCharacters(text, i, keyEnd))) {
            i = value;
            continue;
        }
        int valueEnd = value;
        if (value < size && text[value] == QLatin1Char('"')) {
            valueEnd = JsonStringEnd(text, value);
        } else {
            static const QString delimiters = QStringLiteral(",:{}[]\"");
            while (valueEnd < size && !text[valueEnd].isSpace() && !delimiters.contains(text[valueEnd]))
                ++valueEnd;
        }
        if (valueEnd > value) {
            result += text.mid(copied, value - copied) + QLatin1Char('"') + Mask + QLatin1Char('"');
            copied = valueEnd;
        }
        i = valueEnd;
    }
    return copied == 0 ? text : result + text.mid(copied);
}

// Characters that start a form field or URL query item after them.
bool IsFieldSeparator(QChar c)
{
    return c == QLatin1Char('&') || c == QLatin1Char('?') || c == QLatin1Char('#');
}

// Characters that end a field's value: the next field or fragment, and those an encoder never leaves
// raw, so that a URL within other text (HTML, JSON) ends there too.
bool EndsFieldValue(QChar c)
{
    return c == QLatin1Char('&') || c == QLatin1Char('#') || c.isSpace() || c == QLatin1Char('"')
           || c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('\\');
}

// The text with the value of every "key=value" field of a secret key masked, the key compared
// percent-decoded; a field starts the text or follows "&", "?" or "#".
QString MaskFormFields(const QString& text)
{
    const int size = int(text.size());
    QString result;
    int copied = 0;
    int start = 0;
    while (start < size) {
        int equals = start;
        while (equals < size && text[equals] != QLatin1Char('=') && !IsFieldSeparator(text[equals])
               && !EndsFieldValue(text[equals]))
            ++equals;
        int next = equals;
        if (equals < size && text[equals] == QLatin1Char('=')) {
            QString key = text.mid(start, equals - start);
            key.replace(QLatin1Char('+'), QLatin1Char(' '));
            int valueEnd = equals + 1;
            while (valueEnd < size && !EndsFieldValue(text[valueEnd]))
                ++valueEnd;
            if (IsSecretKey(QUrl::fromPercentEncoding(key.toUtf8()))) {
                result += text.mid(copied, equals + 1 - copied) + Mask;
                copied = valueEnd;
                next = valueEnd;
            } else {
                next = equals + 1;  // a URL in the value may hold fields of its own
            }
        }
        while (next < size && !IsFieldSeparator(text[next]))
            ++next;
        start = next + 1;
    }
    return copied == 0 ? text : result + text.mid(copied);
}

// Text logged as it came: secret values of JSON members and form fields masked.
QString MaskedSecrets(const QString& text)
{
    return MaskFormFields(MaskJsonMembers(text));
}

// The first bytes of a body as text, secrets masked, also one cut off at the end of the shown part.
QString BodyText(const QByteArray& body)
{
    return MaskedSecrets(QString::fromUtf8(body.left(BodyBytesShown)));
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
                + (IsCredentialHeader(header.first) ? Mask : MaskedSecrets(QString::fromLatin1(header.second)))
                + QLatin1Char(';');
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
        // A redirection target is a URL like any other.
        QString valueText = value.userType() == QMetaType::QUrl ? Vn::Kernel::UrlLogText(value.toUrl())
                                                                : value.toString();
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
    QUrl shown(url);
    if (!url.password().isEmpty())
        shown.setPassword(Mask);
    // Masked in the encoded form, where a value holds no raw blank or separator.
    const QString query = url.query(QUrl::FullyEncoded);
    const QString maskedQuery = MaskedSecrets(query);
    if (maskedQuery != query)
        shown.setQuery(maskedQuery, QUrl::StrictMode);
    const QString fragment = url.fragment(QUrl::FullyEncoded);
    const QString maskedFragment = MaskedSecrets(fragment);
    if (maskedFragment != fragment)
        shown.setFragment(maskedFragment, QUrl::StrictMode);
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
