/*
 * Keeps one table from exact path to handler and runs the handler that a request names.
 * Synchronous handlers and redirects are wrapped into the asynchronous form, so dispatch knows one
 * kind of call and one way to answer.
 */
#include "service/http/HttpRouter.h"

#include "service/Logging.h"

namespace service {

void HttpRouter::route(const std::string &path, SimpleRoute handler)
{
    routeAsync(
        path, [handler = std::move(handler)](const HttpRequest &request, const Respond &respond) {
            respond(handler(request.params));
        });
}

void HttpRouter::routeAsync(const std::string &path, Route handler)
{
    // A path registered twice keeps the later handler.
    m_routes[path] = std::move(handler);
}

void HttpRouter::redirect(const std::string &path, const std::string &target)
{
    route(path, [target](const QueryParams &) {
        return HttpReply {301, "text/plain; charset=utf-8", {}, {{"Location", target}}};
    });
}

void HttpRouter::dispatch(const HttpRequest &request, const Respond &respond) const
{
    if (request.method != "GET" && request.method != "HEAD") {
        HttpReply reply = HttpReply::text(405, QStringLiteral("only GET"));
        reply.headers.emplace_back("Allow", "GET, HEAD");
        return respond(reply);
    }
    const auto found = m_routes.find(request.path);
    if (found == m_routes.end())
        return respond(HttpReply::text(404, QStringLiteral("not found")));
    // Covers what a handler throws before it returns; work it carries on later or on another
    // thread is outside this try and has to answer its own failures.
    try {
        found->second(request, respond);
    } catch (const std::exception &error) {
        qCWarning(lcService) << "request failed:" << error.what();
        respond(HttpReply::text(500, QStringLiteral("internal error")));
    }
}

} // namespace service
