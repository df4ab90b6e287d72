#include "base/VnApplicationHooks.h"
#include "base/VnLog.h"

#include "VnTestSupport.h"

#include <QAuthenticator>
#include <QDateTime>
#include <QFile>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A reply whose state the test sets.
class FakeReply : public QNetworkReply
{
public:
    FakeReply(const QUrl& url, NetworkError error)
    {
        setUrl(url);
        if (error != NoError)
            setError(error, QStringLiteral("failed"));
        setRawHeader("Content-Type", "application/json");
        setAttribute(QNetworkRequest::HttpStatusCodeAttribute, 401);
        open(ReadOnly);
    }
    void abort() override {}

protected:
    qint64 readData(char*, qint64) override { return -1; }
};

class VnLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mDir.isValid());
        Vn::Kernel::SetWarningHandler([this](const QString&, const QString& message, int, int defaultButton) {
            mWarnings << message;
            return defaultButton;
        });
    }
    void TearDown() override
    {
        Vn::Kernel::SetNetworkLogFile(QString());
        Vn::Kernel::SetGameLogFile(QString());
        Vn::Kernel::SetWarningHandler({});
    }

    QString Path(const QString& name) const { return mDir.filePath(name); }

    static QStringList Lines(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // The line without its "[hh:mm:ss:zzz]" time stamp, which must be there.
    static QString Text(const QString& line)
    {
        static const QRegularExpression stamp(QStringLiteral("^\\[\\d\\d:\\d\\d:\\d\\d:\\d\\d\\d\\]"));
        const QRegularExpressionMatch match = stamp.match(line);
        EXPECT_TRUE(match.hasMatch()) << line.toStdString();
        return line.mid(match.capturedLength());
    }

    QTemporaryDir mDir;
    QStringList mWarnings;
};

TEST_F(VnLogTest, NothingIsWrittenWhileOff)
{
    EXPECT_FALSE(Vn::Kernel::NetworkLogging());
    EXPECT_FALSE(Vn::Kernel::GameLogging());
    Vn::Kernel::WriteNetworkLog(QStringLiteral("lost"));
    Vn::Kernel::WriteGameLog(QStringLiteral("lost"));
    Vn::Kernel::LogNetworkRequest(QNetworkRequest(QUrl(QStringLiteral("http://example.com"))), QByteArray("x"));
    Vn::Kernel::LogNetworkResponse(nullptr, QByteArray());

    // Switched off again after a line: later lines do not reach the file.
    const QString path = Path(QStringLiteral("net.log"));
    Vn::Kernel::SetNetworkLogFile(path);
    Vn::Kernel::WriteNetworkLog(QStringLiteral("kept"));
    Vn::Kernel::SetNetworkLogFile(QString());
    Vn::Kernel::WriteNetworkLog(QStringLiteral("lost"));

    EXPECT_EQ(QDir(mDir.path()).entryList(QDir::Files), QStringList{QStringLiteral("net.log")});
    const QStringList lines = Lines(path);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(Text(lines[1]), QStringLiteral("kept"));
    EXPECT_TRUE(mWarnings.isEmpty());
}

TEST_F(VnLogTest, BannersAndTimeStampedLines)
{
    struct Case
    {
        void (*setFile)(const QString&);
        void (*write)(const QString&);
        const char* banner;
    };
    const Case cases[] = {{Vn::Kernel::SetNetworkLogFile, Vn::Kernel::WriteNetworkLog, "***** Network logging started "},
                          {Vn::Kernel::SetGameLogFile, Vn::Kernel::WriteGameLog, "***** Game logging started "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.banner);
        // The log's folder is created on first use.
        const QString path = Path(QStringLiteral("logs/%1/run.log").arg(QString::fromLatin1(c.banner).size()));
        c.setFile(path);
        EXPECT_FALSE(QFile::exists(path));
        const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
        c.write(QStringLiteral("Sending (TCP): hello"));
        c.write(QStringLiteral("second"));

        const QStringList lines = Lines(path);
        ASSERT_EQ(lines.size(), 3);
        ASSERT_TRUE(lines[0].startsWith(QLatin1String(c.banner)));
        const QDateTime started = QDateTime::fromString(lines[0].mid(int(strlen(c.banner))), Qt::ISODate);
        EXPECT_TRUE(started.isValid());
        EXPECT_EQ(started.timeSpec(), Qt::UTC);
        EXPECT_GE(started, before);
        EXPECT_EQ(Text(lines[1]), QStringLiteral("Sending (TCP): hello"));
        EXPECT_EQ(Text(lines[2]), QStringLiteral("second"));

        // Another run into the same file appends after a new banner.
        c.setFile(path);
        c.write(QStringLiteral("third"));
        const QStringList more = Lines(path);
        ASSERT_EQ(more.size(), 5);
        EXPECT_TRUE(more[3].startsWith(QLatin1String(c.banner)));
        EXPECT_EQ(Text(more[4]), QStringLiteral("third"));
    }
    EXPECT_TRUE(mWarnings.isEmpty());
}

TEST_F(VnLogTest, FailureIsReportedOnceAndSwitchesTheLogOff)
{
    QFile blocker(Path(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    // The folder cannot be made: a file stands where it should be.
    Vn::Kernel::SetNetworkLogFile(Path(QStringLiteral("blocker/sub/net.log")));
    Vn::Kernel::WriteNetworkLog(QStringLiteral("one"));
    Vn::Kernel::WriteNetworkLog(QStringLiteral("two"));
    EXPECT_FALSE(Vn::Kernel::NetworkLogging());
    ASSERT_EQ(mWarnings.size(), 1);
    EXPECT_EQ(mWarnings[0],
              QStringLiteral("Could not create log file directory %1.")
                  .arg(QDir::toNativeSeparators(Path(QStringLiteral("blocker/sub")))));

    // The file cannot be opened: the path names a folder.
    mWarnings.clear();
    Vn::Kernel::SetGameLogFile(mDir.path());
    Vn::Kernel::WriteGameLog(QStringLiteral("one"));
    Vn::Kernel::WriteGameLog(QStringLiteral("two"));
    EXPECT_FALSE(Vn::Kernel::GameLogging());
    ASSERT_EQ(mWarnings.size(), 1);
    EXPECT_TRUE(mWarnings[0].startsWith(QStringLiteral("Unable to create game log.\n"))) << mWarnings[0].toStdString();
    EXPECT_GT(mWarnings[0].size(), int(strlen("Unable to create game log.\n")));
}

TEST_F(VnLogTest, RequestDescription)
{
    QNetworkRequest request(QUrl(QStringLiteral("https://example.com/api?q=1")));
    request.setRawHeader("X-Trace", "7");
    request.setRawHeader("Accept", "text/plain");
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, 2);
    request.setAttribute(QNetworkRequest::CustomVerbAttribute, QByteArray("PATCH"));
    EXPECT_EQ(Vn::Kernel::NetworkRequestText(request, QByteArray("line one\r\nline two\nend")),
              QStringLiteral("Submit network request https://example.com/api?q=1 X-Trace=7;Accept=text/plain; "
                             "CacheLoadControlAttribute=2, CustomVerbAttribute=PATCH line one line two end"));

    // Only the first 1000 bytes of the body are shown.
    const QString longText = Vn::Kernel::NetworkRequestText(request, QByteArray(1500, 'a'));
    EXPECT_TRUE(longText.endsWith(QLatin1Char(' ') + QString(1000, QLatin1Char('a'))));
    EXPECT_FALSE(longText.endsWith(QString(1001, QLatin1Char('a'))));
}

TEST_F(VnLogTest, PasswordsAreMasked)
{
    QNetworkRequest request(QUrl(QStringLiteral("https://joe:urlsecret@example.com/login")));
    request.setRawHeader("Authorization", "Basic aGVhZGVyc2VjcmV0");
    request.setRawHeader("Proxy-Authorization", "Basic cHJveHlzZWNyZXQ=");
    request.setRawHeader("Cookie", "session=cookiesecret");

    struct Case
    {
        const char* body;
        const char* shownBody;
    };
    const Case cases[] = {
        {R"({"User":"joe","Password":"bodysecret"})", R"({"User":"joe","Password":"******"})"},
        {"{\n  \"Password\" : \"body\\\"secret\",\n  \"Game\": 3\n}", R"({   "Password" : "******",   "Game": 3 })"},
        {R"({"password":12345,"x":1})", R"({"password":"******","x":1})"},
        {R"({"Name":"Password","Value":"kept"})", R"({"Name":"Password","Value":"kept"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const QString text = Vn::Kernel::NetworkRequestText(request, QByteArray(c.body));
        EXPECT_TRUE(text.endsWith(QLatin1Char(' ') + QString::fromUtf8(c.shownBody))) << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1String("secret"), Qt::CaseInsensitive)) << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String("Authorization=******;Proxy-Authorization=******;Cookie=******;")));
        EXPECT_TRUE(text.contains(QLatin1String("https://joe:******@example.com/login")));
    }

    // A password cut off at the end of the shown part of the body is masked as well.
    const QByteArray cut = QByteArray(R"({"Padding":")") + QByteArray(1000 - 27, 'p') + R"(","Password":"secretsecret"})";
    const QString text = Vn::Kernel::NetworkRequestText(request, cut);
    EXPECT_FALSE(text.contains(QLatin1String("secr"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QLatin1String("\"Password\":\"******\"")));
}

TEST_F(VnLogTest, SecretKeysAreMaskedInJsonFormsAndQueries)
{
    // One list of keys, matched as whole names ignoring case: password, client_secret, access_token,
    // refresh_token, id_token and token.
    struct Case
    {
        const char* body;
        const char* shownBody;
    };
    const Case bodies[] = {
        // JSON members, with blanks and escapes.
        {R"({"client_id":"app", "client_secret" : "cs1"})", R"({"client_id":"app", "client_secret" : "******"})"},
        {R"({"access_token":"a.b.c","token_type":"Bearer","expires_in":3600,"refresh_token":"rt1","id_token":"it1"})",
         R"({"access_token":"******","token_type":"Bearer","expires_in":3600,"refresh_token":"******","id_token":"******"})"},
        {R"({ "Token" : "t\"x\\", "tokenizer":"words" })", R"({ "Token" : "******", "tokenizer":"words" })"},
        {R"({"pass\u0077ord":"p1","password_hint":"pet","my_token":"kept"})",
         R"({"pass\u0077ord":"******","password_hint":"pet","my_token":"kept"})"},
        {R"({"auth":{"ACCESS_TOKEN":"at1"},"tokens":["x"],"note":"password: kept"})",
         R"({"auth":{"ACCESS_TOKEN":"******"},"tokens":["x"],"note":"password: kept"})"},
        // Form bodies: the secret last, first, in the middle; values and keys percent-encoded.
        {"grant_type=password&username=joe&password=p%26w1", "grant_type=password&username=joe&password=******"},
        {"password=pw1&grant_type=password", "password=******&grant_type=password"},
        {"client_id=app&client_secret=c%3Ds&scope=read", "client_id=app&client_secret=******&scope=read"},
        {"pass%77ord=p1&client%5Fsecret=c1&Refresh%5FToken=r1", "pass%77ord=******&client%5Fsecret=******&Refresh%5FToken=******"},
        {"tokenizer=words&password_hint=pet&access_token2=kept", "tokenizer=words&password_hint=pet&access_token2=kept"},
        {"grant_type=refresh_token&refresh_token=", "grant_type=refresh_token&refresh_token=******"},
        // URLs inside other text end where an encoder never leaves a character raw.
        {R"(<a href="/list?page=2&access_token=at1">next</a>)", R"(<a href="/list?page=2&access_token=******">next</a>)"},
        {R"({"next":"https://api.example.com/items?token=t1&page=2"})",
         R"({"next":"https://api.example.com/items?token=******&page=2"})"},
        {"redirect_uri=https%3A%2F%2Fapp%2Fcb&state=token%3Dx", "redirect_uri=https%3A%2F%2Fapp%2Fcb&state=token%3Dx"},
    };
    const QNetworkRequest plain(QUrl(QStringLiteral("https://example.com/token")));
    for (const Case& c : bodies) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(Vn::Kernel::NetworkRequestText(plain, QByteArray(c.body)),
                  QStringLiteral("Submit network request https://example.com/token   ") + QString::fromUtf8(c.shownBody));
    }

    // URLs: query items and fragment items.
    const Case urls[] = {
        {"https://example.com/cb?code=1&access_token=at1&state=2", "https://example.com/cb?code=1&access_token=******&state=2"},
        {"https://example.com/login?user=joe&Password=p%20w%26x", "https://example.com/login?user=joe&Password=******"},
        {"https://example.com/cb#access_token=at1&token_type=bearer", "https://example.com/cb#access_token=******&token_type=bearer"},
        {"https://joe:pw@example.com/?token=t1", "https://joe:******@example.com/?token=******"},
        {"https://example.com/search?tokenizer=words&q=password", "https://example.com/search?tokenizer=words&q=password"},
        {"https://example.com/token", "https://example.com/token"},
    };
    for (const Case& c : urls) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(Vn::Kernel::UrlLogText(QUrl(QString::fromUtf8(c.body))), QString::fromUtf8(c.shownBody));
    }

    // URLs in headers and in the redirection target, and the request's own URL.
    QNetworkRequest request(QUrl(QStringLiteral("https://example.com/api?refresh_token=rt1")));
    request.setRawHeader("Referer", "https://example.com/cb?id_token=it1");
    request.setAttribute(QNetworkRequest::RedirectionTargetAttribute,
                         QUrl(QStringLiteral("https://example.com/next#access_token=at1")));
    EXPECT_EQ(Vn::Kernel::NetworkRequestText(request, QByteArray()),
              QStringLiteral("Submit network request https://example.com/api?refresh_token=****** "
                             "Referer=https://example.com/cb?id_token=******; "
                             "RedirectionTargetAttribute=https://example.com/next#access_token=****** "));
}

TEST_F(VnLogTest, ResponseDescription)
{
    FakeReply failed(QUrl(QStringLiteral("https://example.com/x")), QNetworkReply::AuthenticationRequiredError);
    EXPECT_EQ(Vn::Kernel::NetworkResponseText(&failed, QByteArray("{\"a\":\n1}")),
              QStringLiteral("Receive network response Network error=AuthenticationRequiredError "
                             "https://example.com/x Content-Type=application/json; HttpStatusCodeAttribute=401, ConnectionEncryptedAttribute=false "
                             "{\"a\": 1}"));

    FakeReply fine(QUrl(QStringLiteral("https://example.com/y")), QNetworkReply::NoError);
    EXPECT_TRUE(Vn::Kernel::NetworkResponseText(&fine, QByteArray())
                    .startsWith(QStringLiteral("Receive network response  https://example.com/y ")));
    EXPECT_EQ(Vn::Kernel::NetworkResponseText(nullptr, QByteArray("b")),
              QStringLiteral("Receive network response     b"));
}

TEST_F(VnLogTest, NetworkLogLines)
{
    const QString path = Path(QStringLiteral("net.log"));
    Vn::Kernel::SetNetworkLogFile(path);

    FakeReply reply(QUrl(QStringLiteral("https://example.com/x")), QNetworkReply::NoError);
    QAuthenticator withPassword;
    withPassword.setUser(QStringLiteral("joe"));
    withPassword.setPassword(QStringLiteral("topsecret"));
    QAuthenticator withoutPassword;
    withoutPassword.setUser(QStringLiteral("ann"));
    QNetworkProxy proxy(QNetworkProxy::HttpProxy, QStringLiteral("proxy.local"), 3128, QStringLiteral("pu"),
                        QStringLiteral("proxysecret"));

    Vn::Kernel::LogAuthentication(&reply, &withPassword, QString());
    Vn::Kernel::LogAuthentication(&reply, &withoutPassword, QStringLiteral("Not found."));
    Vn::Kernel::LogProxyAuthentication(proxy, &withPassword, QStringLiteral("note"));
    Vn::Kernel::LogProxyAuthenticationRequest(QNetworkProxy(QNetworkProxy::NoProxy), &withoutPassword, QString());
    Vn::Kernel::LogNetworkRequest(QNetworkRequest(QUrl(QStringLiteral("http://example.com"))), QByteArray("b"));
    Vn::Kernel::LogNetworkResponse(&reply, QByteArray("c"));

    const QStringList lines = Lines(path);
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(Text(lines[1]), QStringLiteral("authenticationRequired https://example.com/x User=\"joe\" Password=\"******\" "));
    EXPECT_EQ(Text(lines[2]), QStringLiteral("authenticationRequired https://example.com/x User=\"ann\" Password=\"\" Not found."));
    EXPECT_EQ(Text(lines[3]),
              QStringLiteral("proxyAuthenticationRequired HttpProxy proxy.local:3128 Capabilities=Tunneling|Caching|HostNameLookup "
                             "User=\"pu\" Password=\"******\" Cred={User:\"joe\" Password:\"******\"} note"));
    EXPECT_TRUE(Text(lines[4]).startsWith(QStringLiteral("proxyAuthenticationRequired NoProxy ")));
    EXPECT_TRUE(Text(lines[4]).endsWith(QStringLiteral("Cred={User:\"ann\" Password:\"\"} ")));
    EXPECT_EQ(Text(lines[5]), QStringLiteral("Submit network request http://example.com   b"));
    EXPECT_TRUE(Text(lines[6]).startsWith(QStringLiteral("Receive network response  https://example.com/x ")));
    for (const QString& line : lines)
        EXPECT_FALSE(line.contains(QLatin1String("secret"))) << line.toStdString();
}

}  // namespace
