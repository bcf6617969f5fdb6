/*
 * Asks one LoopbackDirectProxies object for the proxies of several addresses while http_proxy
 * names a test proxy, then puts the variable back as it was.
 */
#include "fetch/LoopbackDirectProxies.h"

#include <QUrl>

#include <gtest/gtest.h>

namespace {

// A proxy the system names (here through the environment) is used for other
// hosts; this machine is always reached directly.
TEST(LoopbackDirectProxies, LoopbackGoesDirectOthersAsTheSystemSays)
{
    const QByteArray saved = qgetenv("http_proxy");
    qputenv("http_proxy", "http://proxy.test:3128");
    fetch::LoopbackDirectProxies proxies;
    for (const char *url : {"http://127.0.0.1:8460/weather/", "http://127.3.4.5/",
             "http://[::1]:8460/", "http://localhost:8460/", "http://LocalHost/"}) {
        const auto chosen = proxies.queryProxy(QNetworkProxyQuery(QUrl(QString::fromLatin1(url))));
        ASSERT_EQ(chosen.size(), 1) << url;
        EXPECT_EQ(chosen.first().type(), QNetworkProxy::NoProxy) << url;
    }
    const QNetworkProxyQuery remote(QUrl(QStringLiteral("http://weather.example.org/")));
    // Agreement with the system's answer alone would also hold if both said "no proxy", so the
    // next line checks that the proxy named above is really the one chosen.
    EXPECT_EQ(proxies.queryProxy(remote), QNetworkProxyFactory::systemProxyForQuery(remote));
    EXPECT_EQ(proxies.queryProxy(remote).first().hostName(), QStringLiteral("proxy.test"));
    // A null array means the variable was unset, so it is removed rather than set to an empty
    // value.
    if (saved.isNull())
        qunsetenv("http_proxy");
    else
        qputenv("http_proxy", saved);
}

} // namespace
