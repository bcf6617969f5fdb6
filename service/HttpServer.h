#pragma once

#include "service/HttpReply.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace httplib {
class Server;
}

namespace service {

// The HTTP front: GET and HEAD only, routed by exact path. Requests with a
// target over MAX_TARGET bytes get 414; with more than MAX_HEADERS headers or
// MAX_HEADER_BYTES of them, 431; the library itself refuses longer lines and
// any body over MAX_BODY. No client address is ever kept or logged.
class HttpServer {
public:
    static constexpr size_t MAX_TARGET = 2048;
    static constexpr size_t MAX_HEADERS = 64;
    static constexpr size_t MAX_HEADER_BYTES = 16 * 1024;
    static constexpr size_t MAX_BODY = 1024;

    using Route = std::function<HttpReply(const QueryParams &)>;

    HttpServer(int threads, bool accessLog);
    ~HttpServer();

    // Answers GET `path` (decoded, exact).
    void route(const std::string &path, Route handler);
    // Answers GET `path` with a permanent redirect to `target`.
    void redirect(const std::string &path, const std::string &target);

    // Port 0 picks a free one. False when the address cannot be bound.
    bool bind(const QString &address, int port);
    int port() const { return m_port; }
    // Serves until stop(); call after bind().
    void run();
    void stop();
    bool isRunning() const;

private:
    HttpReply dispatch(
        const std::string &method, const std::string &path, const QueryParams &params) const;

    std::unique_ptr<httplib::Server> m_server;
    std::unordered_map<std::string, Route> m_routes;
    int m_port = 0;
    int m_listeningSocket = -1;
    bool m_accessLog = false;
};

} // namespace service
