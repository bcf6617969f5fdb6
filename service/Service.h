#pragma once

#include "service/BannerEndpoint.h"
#include "service/Catalogue.h"
#include "service/CollectEndpoint.h"
#include "service/ForecastCache.h"
#include "service/ForecastEndpoint.h"
#include "service/HttpServer.h"
#include "service/ServiceConfig.h"
#include "service/UsageCounter.h"

#include "platform/Clock.h"

namespace service {

// The whole service: the forecast, week, banner, page and usage endpoints under
// the base path, and /collect at the root, over one weather source (and the
// recordings standing in while it fails, when given a `fallback`).
class Service {
public:
    Service(const ServiceConfig &config, const Catalogue &catalogue, ForecastSource &source,
        const platform::Clock &clock, ForecastSource *fallback = nullptr);
    ~Service();

    // False when the configured address and port cannot be bound.
    bool bind() { return m_server.bind(m_config.address, m_config.port); }
    // Serves on a listening socket handed in instead; false when it is not one.
    bool adopt(int socket) { return m_server.adopt(socket); }
    int port() const { return m_server.port(); }
    // Serves until stop().
    void run() { m_server.run(); }
    // Also lets requests waiting for the weather source answer at once.
    void stop();
    bool isRunning() const { return m_server.isRunning(); }
    int openConnections() const { return m_server.openConnections(); }

private:
    void addRoutes(HttpReply page);

    const ServiceConfig m_config;
    ForecastCache m_cache;
    UsageCounter m_usage;
    ForecastEndpoint m_forecast;
    ForecastEndpoint m_week;
    BannerEndpoint m_banner;
    CollectEndpoint m_collect;
    HttpServer m_server; // last: stops before what it serves goes
};

} // namespace service
