#include "service/ForecastEndpoint.h"

#include "service/ForecastQuery.h"
#include "service/ForecastReplyBuilder.h"
#include "service/Logging.h"
#include "service/ReplyXmlWriter.h"

namespace service {
namespace {

HttpReply unavailable()
{
    HttpReply reply = HttpReply::text(503, QStringLiteral("no forecast available now"));
    reply.headers.emplace_back("Retry-After", "60");
    return reply;
}

} // namespace

ForecastEndpoint::ForecastEndpoint(const Catalogue &catalogue, ForecastCache &cache,
    const platform::Clock &clock, QString offeredVersion)
    : m_catalogue(catalogue),
      m_cache(cache),
      m_clock(clock),
      m_offeredVersion(std::move(offeredVersion))
{ }

HttpReply ForecastEndpoint::handle(const QueryParams &params)
{
    QString error;
    const std::optional<ForecastQuery> query = ForecastQuery::parse(params, &error);
    if (!query)
        return HttpReply::text(400, error);
    const City *city = m_catalogue.find(query->city);
    if (!city)
        return HttpReply::text(404, QStringLiteral("no such city"));

    const std::optional<ForecastCache::Hit> hit = m_cache.forecastFor(*city);
    if (!hit)
        return unavailable();
    const std::optional<ForecastReply> reply
        = ForecastReplyBuilder::build(*hit->forecast, m_clock.now(), m_offeredVersion, city->name);
    if (!reply) {
        qCWarning(lcService) << "city" << city->id
                             << ": the forecast does not cover the periods ahead";
        return unavailable();
    }
    HttpReply http {200, "text/xml; charset=utf-8", writeReplyXml(*reply), {}};
    http.headers.emplace_back("Cache-Control", "no-store");
    return http;
}

} // namespace service
