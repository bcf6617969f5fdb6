#pragma once

#include "service/HttpReply.h"

#include <string>
#include <string_view>

namespace service {

// The status line and header fields of one reply, written by hand into a
// buffer the connection keeps, so that a reply costs no allocation once the
// buffer has grown to fit: the body is sent from the reply's own bytes.
struct ResponseHead {
    unsigned version = 11; // of the request: 10 or 11
    bool keepAlive = false;
    bool notModified = false; // 304 in place of a 200 that the client holds
    bool headOnly = false; // HEAD: the length, not the body

    // Writes the head of `reply` into `out`, replacing what it held.
    void write(const HttpReply &reply, std::string &out) const;
};

// The current time as an HTTP date, formatted once a second per thread.
std::string_view httpDateNow();

} // namespace service
