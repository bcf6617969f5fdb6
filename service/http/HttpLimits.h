#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace service {

// What one client may cost the HTTP front. A slow or hostile client is cut
// off by these, never by the patience of the others.
struct HttpLimits {
    // A whole request (line, headers and body) must arrive within this.
    std::chrono::milliseconds requestDeadline = std::chrono::seconds(10);
    // A kept-alive connection may wait this long for its next request.
    std::chrono::milliseconds idleKeepAlive = std::chrono::seconds(5);
    // A reply must be taken by the client within this.
    std::chrono::milliseconds writeDeadline = std::chrono::seconds(10);
    // Open connections from one address (one /64 for IPv6), and from all.
    int connectionsPerAddress = 64;
    int connections = 8192;
    // A front proxy (its address key) whose X-Forwarded-For names the client;
    // it is held to no cap per address. Empty: none is trusted.
    std::string trustedProxy;

    static constexpr size_t MAX_TARGET = 2048;
    static constexpr size_t MAX_HEADERS = 64;
    static constexpr size_t MAX_HEADER_BYTES = 16 * 1024;
    static constexpr size_t MAX_BODY = 1024;
};

} // namespace service
