#pragma once

#include <QString>

#include <chrono>

namespace platform {

// True when something accepts a TCP connection at host:port within the limit.
// A host name is looked up first, which may take part of the limit.
bool acceptsConnections(const QString &host, quint16 port, std::chrono::milliseconds limit);

// True for an IPv4 address in 127.0.0.0/8 and for ::1.
bool isLoopbackAddress(const QString &address);

} // namespace platform
