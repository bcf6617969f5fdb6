#include "service/HttpServer.h"

// Boost.Asio's executors, once inlined here, compare pointers the compiler
// cannot prove set and warn from inside Boost; the warning stays on for ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnull-dereference"
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#pragma GCC diagnostic pop

#include "service/Logging.h"
#include "service/http/AddressSlots.h"
#include "service/http/ClientAddress.h"
#include "service/http/HttpSession.h"

#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>
#include <vector>

namespace service {

namespace asio = boost::asio;
using asio::ip::tcp;

// One event loop per thread, each with the connections it was handed: a
// reply is read, routed and written on one thread without taking a lock the
// others need, and a connection's handlers never run at once, so that it
// needs no strand. The first loop also accepts.
struct HttpServer::Core {
    Core(int threadCount, bool accessLog, HttpLimits httpLimits)
        : logRequests(accessLog),
          limits(httpLimits),
          addresses(httpLimits.connectionsPerAddress, httpLimits.connections),
          contexts(static_cast<size_t>(std::max(1, threadCount)))
    {
        for (std::unique_ptr<asio::io_context> &context : contexts)
            context = std::make_unique<asio::io_context>(1);
        acceptor.emplace(*contexts.front());
        acceptPause.emplace(*contexts.front());
    }

    void accept(const HttpRouter &router);
    asio::io_context &nextContext() { return *contexts[next++ % contexts.size()]; }

    const bool logRequests;
    const HttpLimits limits;
    AddressSlots addresses;
    std::vector<std::unique_ptr<asio::io_context>> contexts;
    size_t next = 0; // only the accepting loop counts
    std::optional<tcp::acceptor> acceptor;
    std::optional<asio::steady_timer> acceptPause;
    std::atomic<bool> running = false;
};

// Takes connections for good, each to the next loop in turn. When the process
// runs out of descriptors, accepting pauses briefly instead of spinning.
void HttpServer::Core::accept(const HttpRouter &router)
{
    acceptor->async_accept(nextContext(),
        [this, &router](const boost::system::error_code &error, tcp::socket socket) {
            if (error == asio::error::operation_aborted)
                return;
            if (error) {
                acceptPause->expires_after(std::chrono::milliseconds(100));
                acceptPause->async_wait([this, &router](auto) { accept(router); });
                return;
            }
            boost::system::error_code ignored;
            const std::string client = clientKey(socket.remote_endpoint(ignored).address());
            if (auto slot = addresses.take(client, client != limits.trustedProxy))
                std::make_shared<HttpSession>(
                    std::move(socket), client, std::move(slot), router, limits, logRequests)
                    ->start();
            accept(router);
        });
}

HttpServer::HttpServer(int threads, bool accessLog, HttpLimits limits)
    : m_core(std::make_unique<Core>(threads, accessLog, limits))
{ }

HttpServer::~HttpServer() = default;

bool HttpServer::bind(const QString &address, int port)
{
    boost::system::error_code error;
    const asio::ip::address ip = asio::ip::make_address(address.toStdString(), error);
    if (error)
        return false;
    const tcp::endpoint endpoint(ip, static_cast<unsigned short>(port));
    tcp::acceptor &acceptor = *m_core->acceptor;
    acceptor.open(endpoint.protocol(), error);
    if (!error)
        acceptor.set_option(tcp::acceptor::reuse_address(true), error);
    if (!error)
        acceptor.bind(endpoint, error);
    if (!error)
        acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (error)
        acceptor.close(error);
    return acceptor.is_open();
}

bool HttpServer::adopt(int socket)
{
    int listening = 0;
    socklen_t length = sizeof(listening);
    sockaddr_storage address {};
    socklen_t addressLength = sizeof(address);
    if (::getsockopt(socket, SOL_SOCKET, SO_ACCEPTCONN, &listening, &length) != 0 || !listening
        || ::getsockname(socket, reinterpret_cast<sockaddr *>(&address), &addressLength) != 0
        || (address.ss_family != AF_INET && address.ss_family != AF_INET6))
        return false;
    boost::system::error_code error;
    m_core->acceptor->assign(address.ss_family == AF_INET ? tcp::v4() : tcp::v6(), socket, error);
    return !error;
}

int HttpServer::port() const
{
    boost::system::error_code error;
    const tcp::endpoint endpoint = m_core->acceptor->local_endpoint(error);
    return error ? -1 : endpoint.port();
}

void HttpServer::run()
{
    m_core->accept(m_router);
    m_core->running = true;
    // Each loop waits for connections until stop(), also while it has none.
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> keep;
    for (const std::unique_ptr<asio::io_context> &context : m_core->contexts)
        keep.push_back(asio::make_work_guard(*context));
    std::vector<std::thread> helpers;
    for (size_t i = 1; i < m_core->contexts.size(); ++i)
        helpers.emplace_back([context = m_core->contexts[i].get()] { context->run(); });
    m_core->contexts.front()->run();
    for (std::thread &helper : helpers)
        helper.join();
    m_core->running = false;
}

void HttpServer::stop()
{
    for (const std::unique_ptr<asio::io_context> &context : m_core->contexts)
        context->stop();
}

bool HttpServer::isRunning() const
{
    return m_core->running;
}

int HttpServer::openConnections() const
{
    return m_core->addresses.open();
}

} // namespace service
