/*
 * Picks the proxies for each connection by its host name, without looking the name up.
 */
#include "fetch/LoopbackDirectProxies.h"

#include <QHostAddress>

namespace fetch {

bool LoopbackDirectProxies::isLoopback(const QString &host)
{
    // Text that is no literal address gives a null QHostAddress, which is not loopback.
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0
        || QHostAddress(host).isLoopback();
}

QList<QNetworkProxy> LoopbackDirectProxies::queryProxy(const QNetworkProxyQuery &query)
{
    if (isLoopback(query.peerHostName()))
        return {QNetworkProxy(QNetworkProxy::NoProxy)};
    return systemProxyForQuery(query);
}

} // namespace fetch
