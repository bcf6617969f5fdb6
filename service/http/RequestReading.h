#pragma once

#include "service/http/HttpLimits.h"

#include <boost/beast/http/fields.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <cstddef>

namespace service {

using RequestParser = boost::beast::http::request_parser<boost::beast::http::string_body>;

// How a connection reads one request under HttpLimits: what it holds at most
// and what the parser lets through.
namespace RequestReading {

// One read from the socket.
constexpr size_t FIRST_READ = 4096;
// The request line and headers, with slack.
constexpr size_t HEAD_BYTES = HttpLimits::MAX_TARGET + HttpLimits::MAX_HEADER_BYTES + 1024;
// A whole request and the first read of the next one.
constexpr size_t BUFFER_BYTES = HEAD_BYTES + HttpLimits::MAX_BODY + FIRST_READ;

// Sets the parser's limits for the head and the body.
void limit(RequestParser &parser);
// More headers, or more header bytes, than HttpLimits allow.
bool headersTooLarge(const boost::beast::http::fields &fields);

} // namespace RequestReading

} // namespace service
