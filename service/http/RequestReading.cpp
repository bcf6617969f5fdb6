/*
 * Bounds a request twice: the parser's limits stop it while it is being read, and headersTooLarge
 * measures the parsed fields afterwards.
 */
#include "service/http/RequestReading.h"

namespace service::RequestReading {

void limit(RequestParser &parser)
{
    parser.header_limit(static_cast<std::uint32_t>(HEAD_BYTES));
    parser.body_limit(HttpLimits::MAX_BODY);
}

bool headersTooLarge(const boost::beast::http::fields &fields)
{
    size_t count = 0;
    size_t bytes = 0;
    for (const auto &field : fields) {
        ++count;
        // A field "Host: a" counts as 4 + 1 + 4 = 9 bytes.
        bytes += field.name_string().size() + field.value().size() + 4;
    }
    return count > HttpLimits::MAX_HEADERS || bytes > HttpLimits::MAX_HEADER_BYTES;
}

} // namespace service::RequestReading
