#pragma once

#include <QNetworkProxyFactory>

namespace fetch {

// Proxies as the system has them, except for this machine: a connection to a
// loopback host never goes through a proxy, so the system's proxy library is
// not asked (nor its helper thread started) while the program talks only to
// its own forecast service.
class LoopbackDirectProxies final : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override;

    static bool isLoopback(const QString &host);
};

} // namespace fetch
