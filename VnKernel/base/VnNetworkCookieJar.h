#pragma once

#include <QNetworkCookieJar>

// The application's cookie jar: cookies are kept in memory for the life of the process.
class VnNetworkCookieJar : public QNetworkCookieJar
{
    Q_OBJECT

public:
    explicit VnNetworkCookieJar(QObject* parent = nullptr);
    ~VnNetworkCookieJar() override;
};
