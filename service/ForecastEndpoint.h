#pragma once

#include "service/Catalogue.h"
#include "service/ForecastCache.h"
#include "service/RenderedReplies.h"
#include "service/http/HttpRouter.h"

#include "platform/Clock.h"

#include <functional>

namespace service {

// GET of one catalogue city's kept forecast, written by `write` (the
// popup's forecast, the week), with what a cache in front needs to keep it
// as long as the service does. 400 for a malformed query, 404 for a city
// outside the catalogue, 429 when the client has started too many fetches
// this minute, 503 when there is no forecast to serve.
class ForecastEndpoint {
public:
    // The reply's body at `now` (UTC); nullopt when the forecast does not cover it.
    using WriteBody = std::function<std::optional<QByteArray>(
        const City &city, const ForecastCache::Hit &hit, const QDateTime &now)>;

    ForecastEndpoint(const Catalogue &catalogue, ForecastCache &cache, const platform::Clock &clock,
        WriteBody write);

    void handle(const HttpRequest &request, const Respond &respond);

private:
    HttpReply replyFor(const City &city, const ForecastCache::Answer &answer);
    std::optional<HttpReply> render(
        const City &city, const ForecastCache::Hit &hit, const QDateTime &now) const;

    const Catalogue &m_catalogue;
    ForecastCache &m_cache;
    const platform::Clock &m_clock;
    const WriteBody m_write;
    RenderedReplies m_rendered;
};

} // namespace service
