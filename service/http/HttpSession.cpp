/*
 * Runs one connection as a chain of asynchronous steps: read, check, dispatch, write, then wait
 * for the next request or drain and close. Each pending step holds a shared_ptr to the session, as
 * does the callback given to a route, so returning without starting another step lets the session
 * go. What the answer needs from the request is copied into members before dispatch, since the
 * answer may come later. One head and one body buffer are enough because the next read starts only
 * after the write has finished.
 */
#include "service/http/HttpSession.h"

#include "service/LogText.h"
#include "service/Logging.h"
#include "service/http/ClientAddress.h"
#include "service/http/HttpValidators.h"
#include "service/http/MessageFraming.h"
#include "service/http/RequestReading.h"
#include "service/http/RequestTarget.h"
#include "service/http/ResponseHead.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http/read.hpp>

#include <array>

namespace service {
namespace {

namespace beast = boost::beast;
namespace http = boost::beast::http;

constexpr auto kLinger = std::chrono::seconds(2);

} // namespace

// The router and the limits are kept by reference and must outlive the session. The size given to
// m_buffer is its maximum, not a first allocation.
HttpSession::HttpSession(boost::asio::ip::tcp::socket socket, std::string client,
    std::unique_ptr<AddressSlots::Slot> slot, const HttpRouter &router, const HttpLimits &limits,
    bool accessLog)
    : m_stream(std::move(socket)),
      m_buffer(RequestReading::BUFFER_BYTES),
      m_client(std::move(client)),
      m_slot(std::move(slot)),
      m_router(router),
      m_limits(limits),
      m_accessLog(accessLog)
{ }

void HttpSession::readRequest()
{
    // A Beast parser takes a single message, so each request gets a new one. m_buffer is kept:
    // bytes of a pipelined request may already be in it.
    m_parser.emplace();
    RequestReading::limit(*m_parser);
    m_stream.expires_after(m_limits.requestDeadline);
    http::async_read(m_stream, m_buffer, *m_parser,
        [self = shared_from_this()](
            const beast::error_code &error, size_t) { self->onRead(error); });
}

// Between kept-alive requests: the idle limit runs until the next request's
// first bytes, then the request deadline for the whole of it.
void HttpSession::awaitRequest()
{
    // These bytes may be a whole request already, and a client waiting for its answer would send
    // nothing more; waiting on the socket would then run into the idle limit.
    if (m_buffer.size() > 0)
        return readRequest();
    m_stream.expires_after(m_limits.idleKeepAlive);
    m_stream.async_read_some(m_buffer.prepare(RequestReading::FIRST_READ),
        [self = shared_from_this()](const beast::error_code &error, size_t bytes) {
            // No request has begun, so an idle timeout or a closed connection is owed no reply.
            if (error)
                return;
            self->m_buffer.commit(bytes);
            self->readRequest();
        });
}

void HttpSession::onRead(const beast::error_code &error)
{
    // The client has gone or was too slow, so there is nobody to answer and the chain ends here.
    if (error == http::error::end_of_stream || error == beast::error::timeout
        || error == boost::asio::error::connection_reset)
        return;
    if (error == http::error::header_limit || error == http::error::buffer_overflow)
        return refuse(431, QStringLiteral("request headers too large"));
    if (error == http::error::body_limit)
        return refuse(413, QStringLiteral("request body too large"));
    if (error)
        return refuse(400, QStringLiteral("malformed request"));
    handle();
}

void HttpSession::handle()
{
    const auto &request = m_parser->get();
    // Checked before the rest of the request is used. The refusal closes the connection because,
    // with the body's end in doubt, the bytes after it cannot be taken for the next request.
    if (const auto fault = MessageFraming::fault(request, request.version()))
        return refuse(fault->status, QString::fromLatin1(fault->reason));
    // Assigned, not replaced: the strings keep their room from one request to the next.
    m_method.assign(request.method_string());
    m_version = request.version();
    m_keepAlive = request.keep_alive();
    m_ifNoneMatch.assign(request[http::field::if_none_match]);
    const std::string_view target = request.target();
    // The undecoded path serves the log line of the early answers below; without a '?' find gives
    // npos and substr takes the whole target.
    m_path.assign(target.substr(0, target.find('?')));
    // From here on errors go through answer and not refuse: the message was read whole, so its end
    // is known and the connection may stay open.
    if (target.size() > HttpLimits::MAX_TARGET)
        return answer(HttpReply::text(414, QStringLiteral("request target too long")));
    if (RequestReading::headersTooLarge(request))
        return answer(HttpReply::text(431, QStringLiteral("request headers too large")));
    std::optional<RequestTarget> parsed = RequestTarget::parse(target);
    if (!parsed)
        return answer(HttpReply::text(400, QStringLiteral("malformed request target")));
    m_path = parsed->path;
    std::string client = m_client;
    // The header counts only when the peer is the proxy, since other clients could write what they
    // like into it. If it yields no key, the proxy's own key is used.
    if (m_client == m_limits.trustedProxy) {
        const std::string forwarded = forwardedClientKey(request["X-Forwarded-For"]);
        client = forwarded.empty() ? m_client : forwarded;
    }
    const HttpRequest routed {
        m_method, std::move(parsed->path), std::move(parsed->params), std::move(client)};
    // A route may respond from another thread, while the stream and the members belong to this
    // executor, so the answer is moved there. A second call would overwrite m_head and m_body
    // while the first write still reads them.
    m_router.dispatch(routed, [self = shared_from_this()](HttpReply reply) {
        // At once when answered on this connection's thread (a cached reply).
        boost::asio::dispatch(self->m_stream.get_executor(),
            [self, reply = std::move(reply)] { self->answer(reply); });
    });
}

void HttpSession::refuse(int status, const QString &text)
{
    // The parser may have stopped midway and the members may still hold the previous request's
    // values, so all that answer reads is set anew.
    m_method = "-";
    m_path = "-";
    m_ifNoneMatch.clear();
    m_version = 11;
    m_keepAlive = false;
    answer(HttpReply::text(status, text));
}

void HttpSession::answer(const HttpReply &reply)
{
    // A 304 can only replace a 200: errors and redirects are sent in full whatever If-None-Match
    // says.
    const ResponseHead head {m_version, m_keepAlive,
        reply.status == 200 && !m_ifNoneMatch.empty()
            && HttpValidators::matches(m_ifNoneMatch, reply.header("ETag")),
        m_method == "HEAD"};
    head.write(reply, m_head);
    // Shares the reply's bytes; nothing is copied.
    m_body = head.notModified || head.headOnly ? QByteArray() : reply.body;
    // The path only: a query may carry a client's identifier.
    if (m_accessLog)
        qCInfo(lcService).noquote()
            << LogText::quote(m_method) << LogText::quote(m_path.substr(0, 200))
            << (head.notModified ? 304 : reply.status);
    m_stream.expires_after(m_limits.writeDeadline);
    // The buffers only point into m_head and m_body, so neither may change until onWritten runs.
    const std::array<boost::asio::const_buffer, 2> buffers {boost::asio::buffer(m_head),
        boost::asio::buffer(m_body.constData(), static_cast<size_t>(m_body.size()))};
    boost::asio::async_write(
        m_stream, buffers, [self = shared_from_this()](const beast::error_code &error, size_t) {
            self->onWritten(error);
        });
}

void HttpSession::onWritten(const beast::error_code &error)
{
    if (error)
        return;
    if (!m_keepAlive) {
        beast::error_code ignored;
        // Ending only the sending side tells the client that the reply is complete while its
        // remaining bytes can still be read.
        m_stream.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
        // Set once for the whole drain. If drain renewed it at each read, a client that keeps
        // sending could hold the connection open without end.
        m_stream.expires_after(kLinger);
        return drain();
    }
    awaitRequest();
}

// Reads and drops what the client still sends until it closes or the
// lingering time ends: closing with unread bytes would reset the connection
// and could destroy the reply before the client has read it.
void HttpSession::drain()
{
    // The bytes read below are never committed, so the buffer stays small however much arrives.
    m_buffer.clear();
    m_stream.async_read_some(m_buffer.prepare(RequestReading::FIRST_READ),
        [self = shared_from_this()](const beast::error_code &error, size_t) {
            if (!error)
                self->drain();
        });
}

} // namespace service
