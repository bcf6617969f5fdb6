/*
 * Answers a request for one city's forecast. handle() refuses bad queries and unknown cities
 * itself, then passes the cache a callback that builds the reply through replyFor(). The callback
 * may run on another thread after handle() has returned, so the endpoint and the catalogue must
 * outlive any waiting request.
 */
#include "service/ForecastEndpoint.h"

#include "service/ForecastQuery.h"
#include "service/Logging.h"
#include "service/http/HttpValidators.h"

namespace service {
namespace {

HttpReply notNow(int status, const QString &text, qint64 retryAfterSecs)
{
    HttpReply reply = HttpReply::text(status, text);
    reply.headers.emplace_back("Retry-After", std::to_string(retryAfterSecs));
    // The refusal is temporary; a stored copy could outlast its cause.
    reply.headers.emplace_back("Cache-Control", "no-store");
    return reply;
}

HttpReply unavailable()
{
    return notNow(503, QStringLiteral("no forecast available now"), 60);
}

} // namespace

ForecastEndpoint::ForecastEndpoint(
    const Catalogue &catalogue, ForecastCache &cache, const platform::Clock &clock, WriteBody write)
    : m_catalogue(catalogue),
      m_cache(cache),
      m_clock(clock),
      m_write(std::move(write))
{ }

void ForecastEndpoint::handle(const HttpRequest &request, const Respond &respond)
{
    QString error;
    const std::optional<ForecastQuery> query = ForecastQuery::parse(request.params, &error);
    if (!query)
        return respond(HttpReply::text(400, error));
    const City *city = m_catalogue.find(query->city);
    if (!city)
        return respond(HttpReply::text(404, QStringLiteral("no such city")));
    // The city is captured as a pointer into the catalogue and respond as a copy, since the
    // caller's reference may be gone when the answer comes.
    m_cache.forecastFor(
        *city, request.client, [this, city, respond](const ForecastCache::Answer &answer) {
            respond(replyFor(*city, answer));
        });
}

HttpReply ForecastEndpoint::replyFor(const City &city, const ForecastCache::Answer &answer)
{
    // Tested before the plain 503, so the client learns how long its own budget keeps it waiting.
    if (!answer.hit && answer.retryAfter.count() > 0)
        return notNow(429, QStringLiteral("too many new cities asked for; try again later"),
            answer.retryAfter.count());
    if (!answer.hit)
        return unavailable();
    const ForecastCache::Hit &hit = *answer.hit;
    // A calendar time only to write a reply, which reads it in the city's own zone.
    const qint64 nowMs = m_clock.nowMs();
    // The clock is read once, so m_rendered and the body work from the same moment. The lambda
    // captures locals by reference and must not be kept beyond this call.
    std::optional<HttpReply> http = m_rendered.replyFor(city.id, hit.forecast, nowMs,
        [&] { return render(city, hit, QDateTime::fromMSecsSinceEpoch(nowMs, Qt::UTC)); });
    if (!http)
        return unavailable();
    // Added here and not in render(), because the remaining time differs between requests for one
    // forecast: 90 s left gives max-age=90, a stale hit gives max-age=0.
    http->headers.emplace_back(
        "Cache-Control", "public, max-age=" + std::to_string(hit.freshFor.count()));
    return std::move(*http);
}

std::optional<HttpReply> ForecastEndpoint::render(
    const City &city, const ForecastCache::Hit &hit, const QDateTime &now) const
{
    std::optional<QByteArray> body = m_write(city, hit, now);
    if (!body) {
        qCWarning(lcService) << "city" << city.id
                             << ": the forecast does not cover the reply asked for";
        return std::nullopt;
    }
    HttpReply http {200, "text/xml; charset=utf-8", std::move(*body), {}};
    // Takes the time of the fetch, not of the rendering, so writing the same forecast again does
    // not make it look newer.
    HttpValidators::add(http, QDateTime::fromMSecsSinceEpoch(hit.fetchedAtMs, Qt::UTC));
    return http;
}

} // namespace service
