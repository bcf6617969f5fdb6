#include "service/Service.h"

#include "service/ServiceResources.h"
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
      m_files(StaticFiles::fromFolder(resourceRoot() + QStringLiteral("/www"))),
      m_page(renderWebPage(config.offeredVersion, source.isRecording())),
      m_server(config.threads, config.accessLog)
{
    addRoutes();
}

void Service::stop()
{
    m_server.stop();
    m_cache.stopWaiting();
}

void Service::addRoutes()
{
    const std::string base = m_config.basePath.toStdString();
    m_server.route(base + "weather/api/index.php",
        [this](const QueryParams &params) { return m_forecast.handle(params); });
    m_server.route(
        base + "weather/api/banner.php", [this](const QueryParams &) { return m_banner.handle(); });
    m_server.route(base + "weather/", [this](const QueryParams &) { return m_page; });
    m_server.route(
        base + "weather/usage", [this](const QueryParams &) { return renderUsageTable(m_usage); });
    m_server.route(
        "/collect", [this](const QueryParams &params) { return m_collect.handle(params); });
    m_server.redirect(base + "weather", base + "weather/");
    m_server.redirect(base, base + "weather/");
    for (const QString &path : m_files.paths()) {
        const HttpReply file = *m_files.find(path);
        m_server.route(base + path.toStdString(), [file](const QueryParams &) { return file; });
    }
}

} // namespace service
