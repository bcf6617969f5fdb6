#include "platform/TcpProbe.h"

#include <QTcpSocket>

namespace platform {

bool acceptsConnections(const QString &host, quint16 port, std::chrono::milliseconds limit)
{
    QTcpSocket socket;
    socket.connectToHost(host, port);
    const bool accepted = socket.waitForConnected(static_cast<int>(limit.count()));
    socket.abort();
    return accepted;
}

} // namespace platform
