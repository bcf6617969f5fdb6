#pragma once

#include "service/HttpReply.h"

#include <QDateTime>

#include <string>
#include <string_view>

namespace service {

// What lets a cache in front (nginx, a CDN, the program) ask "has it
// changed?" and get 304 instead of the body again.
namespace HttpValidators {

// Sets ETag (a digest of the body) and, when valid, Last-Modified.
void add(HttpReply &reply, const QDateTime &lastModified);
// An HTTP date: "Wed, 16 Dec 2026 09:00:00 GMT".
std::string date(const QDateTime &time);
// Whether an If-None-Match header names `etag` (weakly compared) or is "*".
bool matches(std::string_view ifNoneMatch, std::string_view etag);

} // namespace HttpValidators

} // namespace service
