#pragma once

#include <QString>

class QAuthenticator;
class QByteArray;
class QNetworkProxy;
class QNetworkReply;
class QNetworkRequest;
class QUrl;

// The network log and the multi-player game log. Both are off unless a log file was named for this
// run (command-line options "-networklog" and "-gamelog"); while off, writing costs one flag test.
namespace Vn::Kernel {

// The file names used when the command-line option names none.
inline constexpr const char* DefaultNetworkLogFileName = "Orvo_network.log";
inline constexpr const char* DefaultGameLogFileName = "Orvo_game.log";

// Switches a log on into the given file (its folder is created on first use), or off for an empty
// path. A new path starts afresh: the file is opened, and the banner written, with the next line.
void SetNetworkLogFile(const QString& path);
void SetGameLogFile(const QString& path);
QString NetworkLogFile();
QString GameLogFile();
bool NetworkLogging();
bool GameLogging();

// Appends "[hh:mm:ss:zzz]" (local time) and the line. The first line after switching on is preceded
// by a banner with the UTC date-time; a file that cannot be created is reported once through the
// application's warning box and switches the log off.
void WriteNetworkLog(const QString& line);
void WriteGameLog(const QString& line);

// Every password shown in a log: "******" when it is not empty, else empty.
QString MaskedPassword(const QString& password);

// "Submit network request %1 %2 %3 %4": URL, raw headers, attributes, the first 1000 bytes of the
// body; passwords, credential headers and the values of secret keys (password, client_secret,
// access_token, refresh_token, id_token, token) in JSON, form and query syntax masked, line breaks
// turned into blanks.
QString NetworkRequestText(const QNetworkRequest& request, const QByteArray& body);
// "Receive network response %1 %2 %3 %4 %5": network error, URL, raw headers, attributes, body.
QString NetworkResponseText(QNetworkReply* reply, const QByteArray& body);

void LogNetworkRequest(const QNetworkRequest& request, const QByteArray& body);
void LogNetworkResponse(QNetworkReply* reply, const QByteArray& body);

// "authenticationRequired %1 User="%2" Password="%3" %4" with the reply's URL and the note.
void LogAuthentication(QNetworkReply* reply, QAuthenticator* authenticator, const QString& note);
// "proxyAuthenticationRequired %1 Cred={User:"%2" Password:"%3"} %4" with the proxy's description.
void LogProxyAuthentication(const QNetworkProxy& proxy, QAuthenticator* authenticator, const QString& note);
inline void LogProxyAuthenticationRequest(const QNetworkProxy& proxy, QAuthenticator* authenticator,
                                          const QString& note)
{
    LogProxyAuthentication(proxy, authenticator, note);
}

// The proxy as the log shows it: type, host, port, capabilities, user and the masked password.
QString ProxyLogText(const QNetworkProxy& proxy);
// The URL as the log shows it, with its password and the values of secret query and fragment items
// masked.
QString UrlLogText(const QUrl& url);

}  // namespace Vn::Kernel
