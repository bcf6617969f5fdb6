#pragma once

#include "service/http/AddressSlots.h"
#include "service/http/HttpLimits.h"
#include "service/http/HttpRouter.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <QByteArray>

#include <memory>
#include <optional>

namespace service {

// One client connection: reads a request within the request deadline,
// answers it, and reads the next one while the client keeps the connection
// alive and sends again within the idle limit. Requests sent at once
// (pipelined) are answered one by one in their order. A request over a
// limit, or whose body's end is ambiguous, gets its status and the
// connection is closed. Runs on the one thread of its event loop.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(boost::asio::ip::tcp::socket socket, std::string client,
        std::unique_ptr<AddressSlots::Slot> slot, const HttpRouter &router,
        const HttpLimits &limits, bool accessLog);

    void start() { readRequest(); }

private:
    void readRequest();
    void awaitRequest();
    void onRead(const boost::beast::error_code &error);
    void handle();
    void refuse(int status, const QString &text);
    void answer(const HttpReply &reply);
    void onWritten(const boost::beast::error_code &error);
    void drain();

    boost::beast::tcp_stream m_stream;
    boost::beast::flat_buffer m_buffer;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> m_parser;
    std::string m_head; // of the reply being written, kept for its capacity
    QByteArray m_body; // of the reply being written
    const std::string m_client;
    const std::unique_ptr<AddressSlots::Slot> m_slot;
    const HttpRouter &m_router;
    const HttpLimits &m_limits;
    const bool m_accessLog;

    // The request being answered.
    std::string m_method;
    std::string m_path;
    std::string m_ifNoneMatch;
    unsigned m_version = 11;
    bool m_keepAlive = false;
};

} // namespace service
