#include "service/HttpServer.h"

#include "service/LogText.h"
#include "service/Logging.h"

#include <httplib.h>

#include <sys/socket.h>

namespace service {
namespace {

size_t headerBytes(const httplib::Headers &headers)
{
    size_t bytes = 0;
    for (const auto &[name, value] : headers)
        bytes += name.size() + value.size() + 4;
    return bytes;
}

void write(const HttpReply &reply, httplib::Response &response)
{
    response.status = reply.status;
    for (const auto &[name, value] : reply.headers)
        response.set_header(name, value);
    response.set_header("X-Content-Type-Options", "nosniff");
    response.set_content(
        reply.body.constData(), static_cast<size_t>(reply.body.size()), reply.contentType.c_str());
}

} // namespace

HttpServer::HttpServer(int threads, bool accessLog)
    : m_server(std::make_unique<httplib::Server>()),
      m_accessLog(accessLog)
{
    m_server->new_task_queue
        = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    m_server->set_read_timeout(5);
    m_server->set_write_timeout(5);
    m_server->set_keep_alive_timeout(5);
    m_server->set_keep_alive_max_count(1000);
    m_server->set_payload_max_length(MAX_BODY);
    // Headers and body go out in separate writes; without this, delayed
    // acknowledgements hold every reply back for 40 ms.
    m_server->set_tcp_nodelay(true);
    // In place of the library's default, which also sets SO_REUSEPORT and so
    // lets a second service share a port already taken instead of failing.
    m_server->set_socket_options([this](int socket) {
        const int on = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
        m_listeningSocket = socket;
    });
    m_server->set_pre_routing_handler(
        [this](const httplib::Request &request, httplib::Response &response) {
            HttpReply reply;
            if (request.target.size() > MAX_TARGET)
                reply = HttpReply::text(414, QStringLiteral("request target too long"));
            else if (request.headers.size() > MAX_HEADERS
                || headerBytes(request.headers) > MAX_HEADER_BYTES)
                reply = HttpReply::text(431, QStringLiteral("request headers too large"));
            else
                reply = dispatch(request.method, request.path, request.params);
            write(reply, response);
            // The path only: a query may carry a client's identifier.
            if (m_accessLog)
                qCInfo(lcService).noquote()
                    << LogText::quote(request.method) << LogText::quote(request.path.substr(0, 200))
                    << response.status;
            return httplib::Server::HandlerResponse::Handled;
        });
    m_server->set_exception_handler(
        [](const httplib::Request &, httplib::Response &response, std::exception_ptr) {
            write(HttpReply::text(500, QStringLiteral("internal error")), response);
        });
}

HttpServer::~HttpServer() = default;

void HttpServer::route(const std::string &path, Route handler)
{
    m_routes[path] = std::move(handler);
}

void HttpServer::redirect(const std::string &path, const std::string &target)
{
    route(path, [target](const QueryParams &) {
        return HttpReply {301, "text/plain; charset=utf-8", {}, {{"Location", target}}};
    });
}

HttpReply HttpServer::dispatch(
    const std::string &method, const std::string &path, const QueryParams &params) const
{
    if (method != "GET" && method != "HEAD") {
        HttpReply reply = HttpReply::text(405, QStringLiteral("only GET"));
        reply.headers.emplace_back("Allow", "GET, HEAD");
        return reply;
    }
    const auto found = m_routes.find(path);
    if (found == m_routes.end())
        return HttpReply::text(404, QStringLiteral("not found"));
    return found->second(params);
}

bool HttpServer::bind(const QString &address, int port)
{
    const std::string host = address.toStdString();
    if (port == 0)
        m_port = m_server->bind_to_any_port(host);
    else
        m_port = m_server->bind_to_port(host, port) ? port : -1;
    // The library listens with a backlog of 5; a burst of new connections
    // would wait a second for retried handshakes. Listening again widens it.
    if (m_port > 0)
        ::listen(m_listeningSocket, SOMAXCONN);
    return m_port > 0;
}

void HttpServer::run()
{
    m_server->listen_after_bind();
}

void HttpServer::stop()
{
    m_server->stop();
}

bool HttpServer::isRunning() const
{
    return m_server->is_running();
}

} // namespace service
