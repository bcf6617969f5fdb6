/*
 * Each body is made in three steps: a builder turns the kept forecast into a reply, or nothing;
 * the reply is marked with its origin; a writer turns it into XML.
 */
#include "service/ReplyBodies.h"

#include "service/ForecastReplyBuilder.h"
#include "service/ReplyXmlWriter.h"
#include "service/WeekReplyBuilder.h"
#include "service/WeekXmlWriter.h"

namespace service {
namespace {

// A template, so that both reply types are marked alike; each needs these three fields.
template<typename Reply> void markOrigin(Reply &reply, const ForecastCache::Hit &hit)
{
    reply.recorded = hit.forecast->recorded;
    reply.fetched = QDateTime::fromMSecsSinceEpoch(hit.fetchedAtMs, Qt::UTC);
    reply.stale = hit.stale;
}

} // namespace

std::optional<QByteArray> forecastBody(const QString &offeredVersion, const City &city,
    const ForecastCache::Hit &hit, const QDateTime &now)
{
    std::optional<ForecastReply> reply
        = ForecastReplyBuilder::build(*hit.forecast, now, offeredVersion, city.name);
    if (!reply)
        return std::nullopt;
    // Must come before writing: the builder is given only the forecast, not the hit's fetch time
    // or staleness.
    markOrigin(*reply, hit);
    return writeReplyXml(*reply);
}

std::optional<QByteArray> weekBody(
    const City &city, const ForecastCache::Hit &hit, const QDateTime &now)
{
    std::optional<WeekReply> reply = WeekReplyBuilder::build(*hit.forecast, now, city.name);
    if (!reply)
        return std::nullopt;
    markOrigin(*reply, hit);
    return writeWeekXml(*reply);
}

} // namespace service
