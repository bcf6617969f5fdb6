#pragma once

#include "service/http/HttpLimits.h"
#include "service/http/HttpRouter.h"

#include <QString>

#include <memory>

namespace service {

// The HTTP front: event-driven on a fixed number of threads, so that slow or
// idle clients hold a connection but no thread. GET and HEAD only, routed by
// exact path (HttpRouter). Each client is held to HttpLimits; requests with a
// target over MAX_TARGET bytes get 414; with more than MAX_HEADERS headers or
// MAX_HEADER_BYTES of them, 431; a body over MAX_BODY, 413. Ranges are not
// served: a Range header gets the whole body, 200. A reply with an ETag is
// answered 304 to a matching If-None-Match. No client address is ever logged.
class HttpServer {
public:
    HttpServer(int threads, bool accessLog, HttpLimits limits = {});
    ~HttpServer();

    HttpRouter &router() { return m_router; }

    // Port 0 picks a free one. False when the address cannot be bound.
    bool bind(const QString &address, int port);
    // Serves on a listening TCP socket handed in (socket activation). False
    // when `socket` is not one.
    bool adopt(int socket);
    int port() const;
    // Serves until stop(); call after bind() or adopt().
    void run();
    void stop();
    bool isRunning() const;
    // Connections now open.
    int openConnections() const;

private:
    struct Core;

    HttpRouter m_router;
    std::unique_ptr<Core> m_core;
};

} // namespace service
