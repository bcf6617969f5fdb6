#pragma once

#include <boost/beast/http/fields.hpp>

#include <optional>

namespace service {

// Whether a request's body is delimited the one way every proxy in front
// reads it too: by a single Content-Length, or by the chunked coding alone.
// Anything else (an unknown coding, chunked not last, both headers, repeated
// or odd lengths) could let a body be read as another request, so such a
// request is refused and its connection closed. The parser has already
// refused some of these; this covers the ones it lets through.
namespace MessageFraming {

struct Fault {
    int status;
    const char *reason;
};

std::optional<Fault> fault(const boost::beast::http::fields &fields, unsigned version);

} // namespace MessageFraming

} // namespace service
