/*
 * Builds a reply's head by appending to the caller's string: status line, the reply's own headers,
 * the fields added here, those that describe the body, and the blank line that ends it. The
 * current date comes from a text kept per thread, so threads share nothing that changes and need
 * no lock.
 */
#include "service/http/ResponseHead.h"

#include <boost/beast/http/status.hpp>

#include <charconv>
#include <cstdio>
#include <ctime>
#include <iterator>

namespace service {
namespace {

// Headers a 304 repeats from the reply it stands for.
bool keptIn304(const std::string &name)
{
    return name == "ETag" || name == "Cache-Control" || name == "Last-Modified";
}

void field(std::string &out, std::string_view name, std::string_view value)
{
    out.append(name).append(": ").append(value).append("\r\n");
}

void number(std::string &out, long long value)
{
    // A 64-bit value takes at most 20 characters with its sign, so to_chars cannot run out of
    // room.
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    out.append(digits, end);
}

} // namespace

void ResponseHead::write(const HttpReply &reply, std::string &out) const
{
    const int status = notModified ? 304 : reply.status;
    out.assign(version == 10 ? "HTTP/1.0 " : "HTTP/1.1 ");
    number(out, status);
    out.append(" ").append(
        boost::beast::http::obsolete_reason(static_cast<boost::beast::http::status>(status)));
    out.append("\r\n");
    for (const auto &[name, value] : reply.headers)
        if (!notModified || keptIn304(name))
            field(out, name, value);
    field(out, "Date", httpDateNow());
    field(out, "X-Content-Type-Options", "nosniff");
    // Only a departure from the version's default is stated: HTTP/1.1 stays open unless told
    // otherwise, HTTP/1.0 closes.
    if (version == 11 && !keepAlive)
        field(out, "Connection", "close");
    else if (version == 10 && keepAlive)
        field(out, "Connection", "keep-alive");
    // A 304 carries no body and describes none. A HEAD reply still gets the length that a GET
    // would have; leaving out the bytes is up to the session.
    if (!notModified) {
        field(out, "Content-Type", reply.contentType);
        out.append("Content-Length: ");
        number(out, reply.body.size());
        out.append("\r\n");
    }
    out.append("\r\n");
}

std::string_view httpDateNow()
{
    // The clock does not give -1, so the first call on each thread formats the text.
    thread_local std::time_t second = -1;
    thread_local char text[32];
    thread_local std::size_t length = 0;
    const std::time_t now = std::time(nullptr);
    if (now != second) {
        std::tm utc {};
        gmtime_r(&now, &utc);
        // Day and month names are English whatever the locale.
        static const char days[][4] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
        static const char months[][4]
            = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        const int written = std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT",
            days[utc.tm_wday], utc.tm_mday, months[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour,
            utc.tm_min, utc.tm_sec);
        length = written > 0 ? static_cast<std::size_t>(written) : 0;
        second = now;
    }
    // The view points into this thread's buffer, which a call in a later second overwrites: use or
    // copy it at once, on the same thread.
    return {text, length};
}

} // namespace service
