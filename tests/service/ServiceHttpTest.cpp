/*
 * Runs the service and talks to it over HTTP, checking forecasts, error statuses, banners, the web
 * page and usage counts. A test puts a RunningService together from a configuration, the city
 * catalogue, a forecast source and the virtual clock, then looks at the status, headers and body
 * of what comes back. The source is mostly the recordings; where a live one is needed, it points
 * at a local address, so no test depends on the network outside.
 */
#include "service/OpenMeteoSource.h"
#include "service/RecordedSource.h"

#include "ServiceTestSupport.h"

#include "LoopbackHttpServer.h"
#include "platform/VirtualClock.h"

#include <QImage>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using servicetest::RunningService;

namespace {

const std::string kForecast = "/weather/api/index.php";

// Only the city varies; the other parameters go along to show that they do no harm to a forecast
// request.
std::string forecastFor(qint64 city)
{
    return kForecast + "?lang=ru&city=" + std::to_string(city) + "&ver=17&rnd=512";
}

// The public address and the version 1.8 come back in the banner, forecast and page texts that the
// tests compare, so a change here must be made there too.
service::ServiceConfig testConfig()
{
    service::ServiceConfig config;
    config.publicUrl = QStringLiteral("http://service.test/");
    config.offeredVersion = QStringLiteral("1.8");
    config.threads = 4;
    return config;
}

// The service over the Auckland recording, at 12:00 in Moscow.
class ServiceHttpTest : public ::testing::Test {
protected:
    // Declared before the source that is built from it: members are initialised in this order and
    // destroyed in reverse, so the clock outlives the source.
    platform::VirtualClock clock;
    service::Catalogue catalogue = servicetest::fixtureCatalogue();
    service::RecordedSource source = servicetest::fixtureRecordings(clock);
};

} // namespace

TEST_F(ServiceHttpTest, ForecastReplyIsXmlForTheCity)
{
    const RunningService service(testConfig(), catalogue, source, clock);
    const auto got = service.get(forecastFor(servicetest::kAuckland));
    ASSERT_EQ(got.status, 200) << got.body;
    EXPECT_EQ(got.header("Content-Type"), "text/xml; charset=utf-8");

    QXmlStreamReader reader(QByteArray::fromStdString(got.body));
    ASSERT_TRUE(reader.readNextStartElement());
    EXPECT_EQ(reader.attributes().value(QStringLiteral("ver")), QStringLiteral("1.8"));
    EXPECT_EQ(reader.attributes().value(QStringLiteral("city")), QStringLiteral("Окленд"));
    QStringList dates;
    while (reader.readNextStartElement()) {
        dates << reader.attributes().value(QStringLiteral("date")).toString();
        reader.skipCurrentElement();
    }
    // Noon in Moscow is 09:00 UTC and 22:00 in Auckland, which is 13 hours ahead of UTC in
    // December. The later periods lie 2, 6, 12 and 22 hours after the first.
    EXPECT_EQ(dates,
        QStringList({QStringLiteral("2026-12-16T22:00:00"), QStringLiteral("2026-12-17T00:00:00"),
            QStringLiteral("2026-12-17T04:00:00"), QStringLiteral("2026-12-17T10:00:00"),
            QStringLiteral("2026-12-17T20:00:00")}));
}

TEST_F(ServiceHttpTest, BadRequestsGetTheirStatus)
{
    const RunningService service(testConfig(), catalogue, source, clock);
    // A well-formed number that the catalogue lacks gives 404, while a missing, repeated or
    // malformed one gives 400. In the escaped targets %2e%2e%2f stands for ../ and %0d%0a for a
    // line break. Paths that climb out of the served folders are plain 404s, and a target of 3001
    // characters is too long.
    const std::pair<std::string, int> cases[] = {
        {kForecast + "?city=1", 404},
        {kForecast + "?city=2147483647", 404},
        {kForecast, 400},
        {kForecast + "?city=abc", 400},
        {kForecast + "?city=524901&city=2193733", 400},
        {kForecast + "?city=%2e%2e%2f", 400},
        {kForecast + "?city=524901&lang=%0d%0aSet-Cookie:x", 400},
        {"/weather/api/index.php/../../../etc/passwd", 404},
        {"/weather/banners/..%2f..%2fpages%2fweather.html", 404},
        {"/pages/weather.html", 404},
        {"/weather/banners/", 404},
        {"/" + std::string(3000, 'a'), 414},
    };
    for (const auto &[target, status] : cases)
        EXPECT_EQ(service.get(target).status, status) << target.substr(0, 80);

    // The request is otherwise a good one, and its 80 extra fields are short and have distinct
    // names, so the 431 is due to the headers alone.
    std::multimap<std::string, std::string> manyHeaders;
    for (int i = 0; i < 80; ++i)
        manyHeaders.emplace("X-Filler-" + std::to_string(i), "1");
    EXPECT_EQ(
        servicetest::httpGet(service.port(), forecastFor(servicetest::kMoscow), manyHeaders).status,
        431);
}

TEST_F(ServiceHttpTest, NoUpstreamDataIs503)
{
    testsupport::LoopbackHttpServer closed;
    // The address is taken while the server still listens. After close() nothing answers on that
    // port, so the fetch fails and the service has no older forecast to fall back on.
    const QUrl nowhere = closed.url(QStringLiteral("/v1/forecast"));
    closed.close();
    service::OpenMeteoSource live({nowhere, std::chrono::seconds(2), {}, {}});
    const RunningService service(testConfig(), catalogue, live, clock);
    const auto got = service.get(forecastFor(servicetest::kMoscow));
    EXPECT_EQ(got.status, 503);
    EXPECT_EQ(got.header("Retry-After"), "60");
    EXPECT_EQ(service.get(forecastFor(1)).status, 404)
        << "an unknown city never reaches the source";
}

TEST_F(ServiceHttpTest, BannerCreditsTheSourceOrSaysItIsADemonstration)
{
    // This service is asked only for its banner, so the test does not need the address to answer.
    service::OpenMeteoSource live(
        {QUrl(QStringLiteral("http://127.0.0.1:9/")), std::chrono::seconds(1), {}, {}});
    const RunningService liveService(testConfig(), catalogue, live, clock);
    // The body has three parts split by "|": the picture's address, the link and the text. A live
    // source links to the data's provider, recordings to the service's own page.
    EXPECT_EQ(liveService.get("/weather/api/banner.php?rnd=12345").body,
        "http://service.test/weather/banners/credits.png|https://open-meteo.com/|Погода: "
        "Open-Meteo.com. Города: GeoNames.org, данные по лицензии CC BY 4.0");

    const RunningService demoService(testConfig(), catalogue, source, clock);
    EXPECT_EQ(demoService.get("/weather/api/banner.php?rnd=7").body,
        "http://service.test/weather/banners/demo.png|http://service.test/weather/|"
        "Демонстрационные данные: записи прогноза, а не сегодняшняя погода");

    for (const std::string picture : {"credits.png", "demo.png"}) {
        const auto got = demoService.get("/weather/banners/" + picture);
        ASSERT_EQ(got.status, 200);
        EXPECT_EQ(got.header("Content-Type"), "image/png");
        const QImage image = QImage::fromData(QByteArray::fromStdString(got.body), "PNG");
        EXPECT_EQ(image.size(), QSize(468, 60)) << picture;
    }
}

TEST_F(ServiceHttpTest, WebPageNamesVersionSourceAndCredits)
{
    const RunningService service(testConfig(), catalogue, source, clock);
    // The root and the address without its final slash both point to the one address of the page.
    EXPECT_EQ(service.get("/weather").header("Location"), "/weather/");
    EXPECT_EQ(service.get("/").header("Location"), "/weather/");
    const auto page = service.get("/weather/");
    ASSERT_EQ(page.status, 200);
    EXPECT_EQ(page.header("Content-Type"), "text/html; charset=utf-8");
    const QString html = QString::fromStdString(page.body);
    // The service runs on recordings here, so the page has to say that its data are a
    // demonstration.
    for (const QString &text :
        {QStringLiteral("Версия <strong>1.8</strong>"), QStringLiteral("демонстрационные данные"),
            QStringLiteral("scripts/run"), QStringLiteral("https://open-meteo.com/"),
            QStringLiteral("https://www.geonames.org/"), QStringLiteral("CC BY 4.0")})
        EXPECT_TRUE(html.contains(text)) << text.toStdString();
}

TEST_F(ServiceHttpTest, UsagePingsAreCountedAtTheRoot)
{
    service::ServiceConfig config = testConfig();
    // The base path moves the weather addresses below /nimbolux/, but /collect stays at the root.
    // The last two requests show that a forecast is then found only below the base path.
    config.basePath = QStringLiteral("/nimbolux/");
    const RunningService service(config, catalogue, source, clock);
    const std::string ping
        = "/collect?v=1&tid=UA-17170000-1&cid=1234567&t=appview&an=nimbolux&av=1.7&cd=";
    EXPECT_EQ(service.get(ping + "Start").status, 204);
    EXPECT_EQ(service.get(ping + "Install").status, 204);
    // The event's name is checked: Start and Install are counted, this one is refused.
    EXPECT_EQ(service.get(ping + "Uninstall").status, 400);
    const auto usage = service.get("/nimbolux/weather/usage");
    // A line holds the day, event, version and count; the day is that of the virtual clock, not of
    // the machine.
    EXPECT_NE(usage.body.find("2026-12-16  Install       1.7      1"), std::string::npos)
        << usage.body;
    EXPECT_NE(usage.body.find("2026-12-16  Start         1.7      1"), std::string::npos);

    EXPECT_EQ(service.get("/nimbolux/weather/api/index.php?city=524901").status, 200);
    EXPECT_EQ(service.get("/weather/api/index.php?city=524901").status, 404);
}

TEST_F(ServiceHttpTest, PortAlreadyTakenIsRefused)
{
    const RunningService first(testConfig(), catalogue, source, clock);
    service::ServiceConfig config = testConfig();
    config.port = first.port();
    // The first service lives until the end of the test and so still holds the port; bind()
    // reports this by returning false.
    service::Service second(config, catalogue, source, clock);
    EXPECT_FALSE(second.bind());
}
