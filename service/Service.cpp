#include "service/Service.h"

#include "service/ServiceResources.h"
#include "service/StaticFiles.h"
#include "service/WebPage.h"

namespace service {

Service::Service(const ServiceConfig &config, const Catalogue &catalogue, ForecastSource &source,
    const platform::Clock &clock)
    : m_config(config),
      m_cache(source, clock, config.cache),
      m_usage(clock, config.usageFile),
      m_forecast(catalogue, m_cache, clock, config.offeredVersion),
      m_banner(config.publicBase(), source.isRecording()),
      m_collect(m_usage),
      m_server(config.threads, config.accessLog)
{
    addRoutes(renderWebPage(config.offeredVersion, source.isRecording()));
}

void Service::stop()
{
    m_server.stop();
    m_cache.stopWaiting();
}

void Service::addRoutes(const HttpReply &page)
{
    const std::string base = m_config.basePath.toStdString();
    m_server.route(base + "weather/api/index.php",
        [this](const QueryParams &params) { return m_forecast.handle(params); });
    m_server.route(
        base + "weather/api/banner.php", [this](const QueryParams &) { return m_banner.handle(); });
    m_server.route(base + "weather/", [page](const QueryParams &) { return page; });
    m_server.route(
        base + "weather/usage", [this](const QueryParams &) { return renderUsageTable(m_usage); });
    m_server.route(
        "/collect", [this](const QueryParams &params) { return m_collect.handle(params); });
    m_server.redirect(base + "weather", base + "weather/");
    m_server.redirect(base, base + "weather/");
    const StaticFiles files = StaticFiles::fromFolder(resourceRoot() + QStringLiteral("/www"));
    for (auto file = files.replies().cbegin(); file != files.replies().cend(); ++file) {
        const HttpReply reply = file.value();
        m_server.route(
            base + file.key().toStdString(), [reply](const QueryParams &) { return reply; });
    }
}

} // namespace service
