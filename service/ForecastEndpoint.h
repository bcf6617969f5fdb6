#pragma once

#include "service/Catalogue.h"
#include "service/ForecastCache.h"
#include "service/HttpReply.h"

#include "platform/Clock.h"

namespace service {

// GET weather/api/index.php: the XML forecast of one catalogue city.
// 400 for a malformed query, 404 for a city outside the catalogue, 503 when
// there is no forecast to serve.
class ForecastEndpoint {
public:
    ForecastEndpoint(const Catalogue &catalogue, ForecastCache &cache, const platform::Clock &clock,
        QString offeredVersion);

    HttpReply handle(const QueryParams &params);

private:
    const Catalogue &m_catalogue;
    ForecastCache &m_cache;
    const platform::Clock &m_clock;
    const QString m_offeredVersion;
};

} // namespace service
