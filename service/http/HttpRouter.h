#pragma once

#include "service/HttpReply.h"

#include <functional>
#include <string>
#include <unordered_map>

namespace service {

// One request as the endpoints see it.
struct HttpRequest {
    std::string method;
    std::string path; // decoded
    QueryParams params;
    std::string client; // the client's address key, for fair shares; never logged
};

// Answers one request, exactly once, from any thread.
using Respond = std::function<void(HttpReply)>;

// Routes GET and HEAD by exact path; anything else is 405, an unknown path 404.
class HttpRouter {
public:
    using Route = std::function<void(const HttpRequest &, Respond)>;
    using SimpleRoute = std::function<HttpReply(const QueryParams &)>;

    // `handler` answers at once.
    void route(const std::string &path, SimpleRoute handler);
    // `handler` answers through Respond, possibly later and from another thread.
    void routeAsync(const std::string &path, Route handler);
    // A permanent redirect to `target`.
    void redirect(const std::string &path, const std::string &target);

    void dispatch(const HttpRequest &request, const Respond &respond) const;

private:
    std::unordered_map<std::string, Route> m_routes;
};

} // namespace service
