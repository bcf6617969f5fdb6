#pragma once

#include <QString>

#include <chrono>

namespace platform {

// True when something accepts a TCP connection at host:port within the limit.
bool acceptsConnections(const QString &host, quint16 port, std::chrono::milliseconds limit);

} // namespace platform
