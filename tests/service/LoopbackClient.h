#pragma once

#include "ServiceTestSupport.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace servicetest {

// One raw connection to 127.0.0.1:`port` from a chosen loopback address
// (127.0.0.2 and up stand for other clients), for what an HTTP library would
// not send: slow, pipelined, oversized or broken requests. Blocking, with
// every read bounded by a few seconds.
class LoopbackClient {
public:
    explicit LoopbackClient(int port, const std::string &from = "127.0.0.1");

    bool isConnected() const { return m_connected; }
    bool send(std::string_view bytes);
    // The next reply, parsed; status 0 when none came. `head`: answers a HEAD.
    Got receive(bool head = false);
    // Whether the server has closed the connection, waiting up to `limit`;
    // `unread`, when given, gets what it sent meanwhile that no receive() took.
    bool closedWithin(std::chrono::milliseconds limit, std::string *unread = nullptr);

private:
    bool runFor(std::chrono::milliseconds limit, const bool &done);

    boost::asio::io_context m_context;
    boost::asio::ip::tcp::socket m_socket {m_context};
    boost::beast::flat_buffer m_buffer;
    bool m_connected = false;
};

// A GET of `target` from `from`, in one connection.
Got getFrom(int port, const std::string &from, const std::string &target,
    const std::string &extraHeaders = {});

} // namespace servicetest
