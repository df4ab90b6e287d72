#include "base/VnNetworkCookieJar.h"

VnNetworkCookieJar::VnNetworkCookieJar(QObject* parent) : QNetworkCookieJar(parent) {}

VnNetworkCookieJar::~VnNetworkCookieJar() = default;
