// Bytes a client sends to the forecast service, read as a connection reads
// them: Beast's request parser under the connection's limits, requests sent
// at once one after the other, and what the connection reads from each head.
#include "FuzzTarget.h"

#include "service/http/ClientAddress.h"
#include "service/http/HttpValidators.h"
#include "service/http/MessageFraming.h"
#include "service/http/RequestReading.h"
#include "service/http/RequestTarget.h"
#include "service/http/ResponseHead.h"

#include <boost/asio/buffer.hpp>
#include <boost/asio/error.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/read.hpp>

#include <algorithm>
#include <string_view>

namespace {

namespace http = boost::beast::http;
using service::RequestReading::BUFFER_BYTES;

// The input as a socket would give it: in pieces of a set size, then the end.
class InputStream {
public:
    InputStream(std::string_view bytes, size_t piece) : m_rest(bytes), m_piece(piece) { }

    template<class Buffers>
    size_t read_some(const Buffers &buffers, boost::system::error_code &error)
    {
        error = {};
        if (m_rest.empty()) {
            error = boost::asio::error::eof;
            return 0;
        }
        const size_t size = boost::asio::buffer_copy(
            buffers, boost::asio::buffer(m_rest.data(), std::min(m_piece, m_rest.size())));
        m_rest.remove_prefix(size);
        return size;
    }

    template<class Buffers> size_t read_some(const Buffers &buffers)
    {
        boost::system::error_code error;
        const size_t size = read_some(buffers, error);
        if (error)
            throw boost::system::system_error(error);
        return size;
    }

private:
    std::string_view m_rest;
    const size_t m_piece;
};

// What the connection takes from a request before it is routed.
void readHead(const service::RequestParser::value_type &request)
{
    const std::string_view target = request.target();
    if (service::MessageFraming::fault(request, request.version())
        || target.size() > service::HttpLimits::MAX_TARGET
        || service::RequestReading::headersTooLarge(request))
        return;
    service::RequestTarget::parse(target);
    service::forwardedClientKey(request["X-Forwarded-For"]);
    service::HttpValidators::matches(request[http::field::if_none_match], "\"0123abcd\"");
    const service::ResponseHead head {
        request.version(), request.keep_alive(), false, request.method_string() == "HEAD"};
    std::string written;
    head.write(service::HttpReply::text(200, QStringLiteral("ok")), written);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte sets the size of the pieces the bytes arrive in.
    const size_t piece = 1 + data[0];
    InputStream stream(std::string_view(reinterpret_cast<const char *>(data) + 1, size - 1), piece);
    boost::beast::flat_buffer buffer(BUFFER_BYTES);
    for (;;) {
        service::RequestParser parser;
        service::RequestReading::limit(parser);
        boost::system::error_code error;
        http::read(stream, buffer, parser, error);
        // Any error ends the connection, with a refusal or without a word.
        if (error)
            return 0;
        fuzz::require(parser.get().body().size() <= service::HttpLimits::MAX_BODY,
            "a body over the limit was read");
        readHead(parser.get());
        if (!parser.get().keep_alive())
            return 0;
    }
}
