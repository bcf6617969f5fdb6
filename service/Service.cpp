/*
 * Builds the parts of the weather service, gives each address its handler and shuts everything
 * down. The constructor puts both forecast endpoints on one shared cache and registers the routes
 * before the server is bound or run. Forecast and week requests are routed asynchronously and
 * answer through a callback, while the other routes return their reply directly. The page and the
 * static files are prepared once, at construction.
 */
#include "service/Service.h"

#include "service/ReplyBodies.h"
#include "service/ServiceResources.h"
#include "service/StaticFiles.h"
#include "service/WebPage.h"
#include "service/http/HttpValidators.h"

namespace service {

// Members are built in the order the header declares them, so m_cache and m_usage exist before the
// endpoints that are handed them. The banner's callback asks the cache whenever it is called
// instead of fixing the answer here.
Service::Service(const ServiceConfig &config, const Catalogue &catalogue, ForecastSource &source,
    const platform::Clock &clock, ForecastSource *fallback)
    : m_config(config),
      m_cache(source, clock, config.cache, {}, config.fetchesPerAddress, fallback),
      m_usage(clock, config.usageFile),
      m_forecast(catalogue, m_cache, clock,
          [version = config.offeredVersion](const City &city, const ForecastCache::Hit &hit,
              const QDateTime &now) { return forecastBody(version, city, hit, now); }),
      m_week(catalogue, m_cache, clock, weekBody),
      m_banner(config.publicBase(), [this] { return m_cache.servingRecorded(); }),
      m_collect(m_usage),
      m_server(config.threads, config.accessLog, config.http)
{
    addRoutes(renderWebPage(config.offeredVersion, source.isRecording()));
}

// Requests still waiting for the weather source are answered while the
// server can still take the answers.
Service::~Service()
{
    m_cache.stopWaiting();
}

void Service::stop()
{
    m_server.stop();
    m_cache.stopWaiting();
}

void Service::addRoutes(HttpReply page)
{
    HttpRouter &router = m_server.router();
    const QDateTime started = QDateTime::currentDateTimeUtc();
    const std::string base = m_config.basePath.toStdString();
    router.routeAsync(
        base + "weather/api/index.php", [this](const HttpRequest &request, const Respond &respond) {
            m_forecast.handle(request, respond);
        });
    router.routeAsync(
        base + "weather/api/week.php", [this](const HttpRequest &request, const Respond &respond) {
            m_week.handle(request, respond);
        });
    router.route(
        base + "weather/api/banner.php", [this](const QueryParams &) { return m_banner.handle(); });
    // The validators go in before the lambda copies the page; added later, they would miss the
    // route's copy.
    HttpValidators::add(page, started);
    router.route(base + "weather/", [page](const QueryParams &) { return page; });
    router.route(
        base + "weather/usage", [this](const QueryParams &) { return renderUsageTable(m_usage); });
    router.route(
        "/collect", [this](const QueryParams &params) { return m_collect.handle(params); });
    router.redirect(base + "weather", base + "weather/");
    router.redirect(base, base + "weather/");
    const StaticFiles files = StaticFiles::fromFolder(resourceRoot() + QStringLiteral("/www"));
    // replies() is read-only, so each reply is copied before its validators are added. With the
    // base path "/demo/", the key "weather/banners/credits.png" is served at
    // "/demo/weather/banners/credits.png".
    for (auto file = files.replies().cbegin(); file != files.replies().cend(); ++file) {
        HttpReply reply = file.value();
        HttpValidators::add(reply, started);
        router.route(
            base + file.key().toStdString(), [reply](const QueryParams &) { return reply; });
    }
}

} // namespace service
