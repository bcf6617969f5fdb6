/*
 * Decides from the length headers alone whether the end of a request's body is beyond doubt, and
 * returns a fault with its status when it is not. A request with Transfer-Encoding is judged by
 * codingFault; otherwise one Content-Length of plain digits passes, and so does none at all.
 */
#include "service/http/MessageFraming.h"

#include <boost/beast/core/string.hpp>
#include <boost/beast/http/rfc7230.hpp>

#include <algorithm>
#include <iterator>

namespace service::MessageFraming {
namespace {

namespace http = boost::beast::http;

bool isDigits(std::string_view text)
{
    // Stricter than a number parser: an empty value, a sign as in "+5" or a list as in "5, 5"
    // fails.
    return !text.empty()
        && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<Fault> codingFault(const http::fields &fields, unsigned version)
{
    const auto codings = fields.equal_range(http::field::transfer_encoding);
    if (version < 11)
        return Fault {400, "transfer coding in an HTTP/1.0 request"};
    if (fields.count(http::field::content_length) > 0)
        return Fault {400, "both Transfer-Encoding and Content-Length"};
    // The ordinary case, one field that says only "chunked" in whatever letter case. Reading
    // codings.first is allowed because fault comes here only when the field is present.
    if (std::next(codings.first) == codings.second
        && boost::beast::iequals(codings.first->value(), "chunked"))
        return std::nullopt;
    // Repeated fields count as one list. "gzip, chunked" has chunked once and last and gets 501;
    // "chunked, gzip" and "chunked, chunked" get 400.
    int chunked = 0;
    std::string_view lastCoding;
    for (auto field = codings.first; field != codings.second; ++field)
        for (const auto coding : http::token_list {field->value()}) {
            chunked += boost::beast::iequals(coding, "chunked");
            lastCoding = coding;
        }
    // Chunked once and last: the body's end is known, its other codings are not served.
    if (chunked == 1 && boost::beast::iequals(lastCoding, "chunked"))
        return Fault {501, "transfer coding not implemented"};
    return Fault {400, "transfer coding other than chunked"};
}

} // namespace

std::optional<Fault> fault(const http::fields &fields, unsigned version)
{
    if (fields.count(http::field::transfer_encoding) > 0)
        return codingFault(fields, version);
    const auto lengths = fields.equal_range(http::field::content_length);
    if (lengths.first == lengths.second)
        return std::nullopt;
    if (std::next(lengths.first) != lengths.second || !isDigits(lengths.first->value()))
        return Fault {400, "malformed Content-Length"};
    return std::nullopt;
}

} // namespace service::MessageFraming
