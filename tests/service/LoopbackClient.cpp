/*
 * A blocking HTTP test client built on asynchronous Boost.Asio reads, so that every read has a
 * time limit. Each read is started on the socket and then driven by runFor(), which either sees it
 * finish or cancels it. Bytes read beyond one reply stay in the buffer, which lets receive() be
 * called again for pipelined replies.
 */
#include "LoopbackClient.h"

#include <boost/asio/write.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>

namespace servicetest {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using asio::ip::tcp;

namespace {

constexpr auto kReadLimit = std::chrono::seconds(5);

} // namespace

LoopbackClient::LoopbackClient(int port, const std::string &from)
{
    boost::system::error_code error;
    m_socket.open(tcp::v4(), error);
    // Binding to a chosen loopback address makes the server see the client as coming from there;
    // port 0 lets the system pick a free port.
    m_socket.bind(tcp::endpoint(asio::ip::make_address(from), 0), error);
    m_socket.connect(
        tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)),
        error);
    m_connected = !error;
}

bool LoopbackClient::send(std::string_view bytes)
{
    boost::system::error_code error;
    asio::write(m_socket, asio::buffer(bytes.data(), bytes.size()), error);
    return !error;
}

// Runs the operation started on the socket for at most `limit`; false when
// it did not end by then (it is cancelled).
bool LoopbackClient::runFor(std::chrono::milliseconds limit, const bool &done)
{
    // A context that has run out of work stays stopped, and would run nothing more without a
    // restart.
    m_context.restart();
    m_context.run_for(limit);
    if (done)
        return true;
    // The cancelled operation's handler still has to run before returning, because it writes to
    // local variables of the caller.
    m_socket.cancel();
    m_context.restart();
    m_context.run();
    return false;
}

Got LoopbackClient::receive(bool head)
{
    http::response_parser<http::string_body> parser;
    parser.skip(head);
    parser.body_limit(16 << 20);
    boost::system::error_code error;
    bool done = false;
    http::async_read(m_socket, m_buffer, parser, [&](boost::system::error_code result, size_t) {
        error = result;
        done = true;
    });
    Got got;
    // On timeout or error the result is returned as it was created, without status, headers or
    // body from the parser.
    if (!runFor(kReadLimit, done) || error)
        return got;
    got.status = static_cast<int>(parser.get().result_int());
    got.body = parser.get().body();
    for (const auto &field : parser.get())
        got.headers.emplace(std::string(field.name_string()), std::string(field.value()));
    return got;
}

bool LoopbackClient::closedWithin(std::chrono::milliseconds limit, std::string *unread)
{
    // Bytes that arrived along with the last reply are already in the buffer and would not be seen
    // by reading the socket.
    if (unread)
        unread->assign(static_cast<const char *>(m_buffer.data().data()), m_buffer.size());
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // The time left is worked out anew for each byte, so a server that keeps sending cannot
        // stretch the limit.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        char byte = 0;
        boost::system::error_code error;
        bool done = false;
        m_socket.async_read_some(
            asio::buffer(&byte, 1), [&](boost::system::error_code result, size_t) {
                error = result;
                done = true;
            });
        if (!runFor(left, done))
            return false;
        if (!error && unread)
            unread->push_back(byte);
        // An orderly end and a reset both count as closed; any other error does not.
        if (error)
            return error == asio::error::eof || error == asio::error::connection_reset;
    }
}

Got getFrom(
    int port, const std::string &from, const std::string &target, const std::string &extraHeaders)
{
    LoopbackClient client(port, from);
    client.send("GET " + target + " HTTP/1.1\r\nHost: test\r\n" + extraHeaders + "\r\n");
    return client.receive();
}

} // namespace servicetest
