#include "ServiceTestSupport.h"

#include <httplib.h>

namespace servicetest {

service::Catalogue fixtureCatalogue()
{
    QString error;
    auto catalogue = service::Catalogue::load(fixture(QStringLiteral("cities.csv")), &error);
    EXPECT_TRUE(catalogue) << error.toStdString();
    return std::move(*catalogue);
}

service::RecordedSource fixtureRecordings(const platform::Clock &clock)
{
    QString error;
    auto source
        = service::RecordedSource::load(fixture(QStringLiteral("recordings")), clock, &error);
    EXPECT_TRUE(source) << error.toStdString();
    return std::move(*source);
}

std::string Got::header(const std::string &name) const
{
    const auto found = headers.find(name);
    // The multimap compares names by exact case, so "etag" does not find a header stored as
    // "ETag".
    return found == headers.end() ? std::string() : found->second;
}

Got httpGet(
    int port, const std::string &target, const std::multimap<std::string, std::string> &headers)
{
    return offThread([=] {
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(std::chrono::seconds(20));
        httplib::Headers sent(headers.begin(), headers.end());
        const httplib::Result result = client.Get(target, sent);
        Got got;
        // Without an answer the status stays 0, which no HTTP reply has.
        if (result) {
            got.status = result->status;
            got.body = result->body;
            got.headers.insert(result->headers.begin(), result->headers.end());
        }
        return got;
    });
}

service::ServiceConfig RunningService::onFreePort(service::ServiceConfig config)
{
    config.port = 0;
    return config;
}

RunningService::RunningService(service::ServiceConfig config, const service::Catalogue &catalogue,
    service::ForecastSource &source, const platform::Clock &clock,
    service::ForecastSource *fallback)
    : m_service(onFreePort(std::move(config)), catalogue, source, clock, fallback)
{
    EXPECT_TRUE(m_service.bind());
    m_thread = std::thread([this] { m_service.run(); });
    // Returning only once the service runs lets a test send its first request at once.
    while (!m_service.isRunning())
        std::this_thread::yield();
}

RunningService::~RunningService()
{
    m_service.stop();
    // Joined here because the thread uses m_service, and destroying a joinable std::thread ends
    // the process.
    m_thread.join();
}

QString RunningService::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(port());
}

} // namespace servicetest
