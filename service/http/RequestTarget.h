#pragma once

#include "service/HttpReply.h"

#include <optional>
#include <string>
#include <string_view>

namespace service {

// A request target ("/path?query") split and percent-decoded: the path
// exactly as named, the query as key=value pairs ("+" is a space). Nullopt
// for a target that is not a path or holds a broken escape.
struct RequestTarget {
    std::string path;
    QueryParams params;

    static std::optional<RequestTarget> parse(std::string_view target);
};

} // namespace service
