/*
 * Turns a service URL into a loopback host, port and path, or nothing when it is not plain http or
 * its host is not a loopback address.
 */
#include "host/LocalServiceAddress.h"

#include "platform/TcpProbe.h"

namespace host {

std::optional<LocalServiceAddress> LocalServiceAddress::of(const QUrl &serviceUrl)
{
    if (!serviceUrl.isValid() || serviceUrl.scheme() != u"http")
        return std::nullopt;
    QString host = serviceUrl.host();
    if (host == u"localhost")
        host = QStringLiteral("127.0.0.1");
    if (!platform::isLoopbackAddress(host))
        return std::nullopt;
    // A URL naming neither port nor path yields 80 and "/".
    const int port = serviceUrl.port(80);
    const QString path = serviceUrl.path();
    return LocalServiceAddress {
        host, static_cast<quint16>(port), path.isEmpty() ? QStringLiteral("/") : path};
}

} // namespace host
