/*
 * Runs the weather source against servers on the loopback address and looks at both ends: the
 * query that arrives and the result that comes back. Each fetch goes through fetchFrom(), which
 * builds a new source for the given address, so no state passes from one request to the next. The
 * failure tests tie each kind of trouble (status, content, connection, certificate) to the failure
 * reported for it.
 */
#include "service/OpenMeteoSource.h"

#include "SelfSignedCertificate.h"
#include "ServiceTestSupport.h"

#include "LoopbackHttpServer.h"

#include <QUrlQuery>

#include <httplib.h>

#include <gtest/gtest.h>

using service::FetchResult;
using service::OpenMeteoSource;
using testsupport::HttpResponse;

using servicetest::aucklandJson;

namespace {

// Both coordinates are expected in the query digit for digit, so changing them here means changing
// the expected strings too.
const service::City kAuckland {
    2193733, QStringLiteral("Окленд"), -36.8485, 174.7633, "Pacific/Auckland"};

// One fetch by a source of its own, with a time limit of five seconds. Left at their defaults,
// `caFile` and `apiKey` are empty, and an empty key keeps "apikey" out of the query.
FetchResult fetchFrom(
    const QUrl &endpoint, const QString &caFile = {}, const QByteArray &apiKey = {})
{
    OpenMeteoSource source({endpoint, std::chrono::seconds(5), caFile, apiKey});
    return servicetest::offThread([&] { return source.fetch(kAuckland); });
}

} // namespace

TEST(OpenMeteoSource, AsksForTheCitysCurrentAndHourlyWeather)
{
    testsupport::LoopbackHttpServer upstream;
    upstream.route(
        QStringLiteral("/v1/forecast"), HttpResponse {200, "application/json", aucklandJson()});
    const FetchResult result = fetchFrom(upstream.url(QStringLiteral("/v1/forecast")));
    ASSERT_TRUE(result.forecast) << result.detail.toStdString();
    // The server sends the recording whatever it is asked, so these counts show that the body was
    // parsed; the query is checked separately below.
    EXPECT_EQ(result.forecast->hourly.size(), 165u);
    EXPECT_EQ(result.forecast->daily.size(), 7u);

    ASSERT_EQ(upstream.requests().size(), 1);
    // Values are compared fully decoded, so it does not matter whether the commas were sent
    // escaped.
    const QUrlQuery query(upstream.requests().front().url);
    const QString fields = QStringLiteral("temperature_2m,relative_humidity_2m,is_day,"
                                          "weather_code,surface_pressure,wind_speed_10m,"
                                          "precipitation");
    EXPECT_EQ(query.queryItemValue(QStringLiteral("latitude"), QUrl::FullyDecoded),
        QStringLiteral("-36.8485"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("longitude"), QUrl::FullyDecoded),
        QStringLiteral("174.7633"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("current"), QUrl::FullyDecoded), fields);
    // The chance of precipitation is asked for by the hour only; the current weather goes without
    // it.
    EXPECT_EQ(query.queryItemValue(QStringLiteral("hourly"), QUrl::FullyDecoded),
        fields + QStringLiteral(",precipitation_probability"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("wind_speed_unit"), QUrl::FullyDecoded),
        QStringLiteral("ms"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("timezone"), QUrl::FullyDecoded),
        QStringLiteral("auto"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("forecast_days"), QUrl::FullyDecoded),
        QStringLiteral("7"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("daily"), QUrl::FullyDecoded),
        QStringLiteral("weather_code,temperature_2m_max,temperature_2m_min,precipitation_sum,"
                       "precipitation_probability_max,wind_speed_10m_max,"
                       "wind_direction_10m_dominant,sunrise,sunset"));
    EXPECT_FALSE(query.hasQueryItem(QStringLiteral("apikey")));

    // Only the request matters here. It is the second one this server has recorded, hence back().
    fetchFrom(upstream.url(QStringLiteral("/v1/forecast")), {}, "k3y-of_customer");
    ASSERT_EQ(upstream.requests().size(), 2);
    EXPECT_EQ(QUrlQuery(upstream.requests().back().url).queryItemValue(QStringLiteral("apikey")),
        QStringLiteral("k3y-of_customer"));
}

TEST(OpenMeteoSource, EachFailureEndsWithItsKind)
{
    // The status is judged before the content: 400 and 429 carry valid JSON and still end as
    // Refused and RateLimited. BadAnswer is for a 200 whose body is of no use, here JSON cut short
    // and 3 MiB of spaces.
    const std::pair<HttpResponse, FetchResult::Failure> cases[] = {
        {{500, "text/plain", "oops"}, FetchResult::Failure::Refused},
        {{400, "application/json", "{\"error\":true,\"reason\":\"bad\"}"},
            FetchResult::Failure::Refused},
        {{429, "application/json", "{}"}, FetchResult::Failure::RateLimited},
        {{200, "application/json", "{\"latitude\":"}, FetchResult::Failure::BadAnswer},
        {{200, "application/json", QByteArray(3 << 20, ' ')}, FetchResult::Failure::BadAnswer},
    };
    for (const auto &[response, failure] : cases) {
        testsupport::LoopbackHttpServer upstream;
        upstream.route(QStringLiteral("/v1/forecast"), response);
        const FetchResult result = fetchFrom(upstream.url(QStringLiteral("/v1/forecast")));
        EXPECT_FALSE(result.forecast);
        EXPECT_EQ(result.failure, failure) << response.status;
        EXPECT_FALSE(result.detail.isEmpty());
    }
    // Opened only to obtain an address, then closed, so that nothing listens there and the
    // connection fails.
    testsupport::LoopbackHttpServer closed;
    const QUrl nowhere = closed.url(QStringLiteral("/v1/forecast"));
    closed.close();
    EXPECT_EQ(fetchFrom(nowhere).failure, FetchResult::Failure::Unreachable);
}

TEST(OpenMeteoSource, SpeaksHttpsAndChecksTheCertificate)
{
    const servicetest::SelfSignedCertificate certificate;
    httplib::SSLServer upstream(certificate.certificatePath().toLocal8Bit().constData(),
        certificate.keyPath().toLocal8Bit().constData());
    // The server is invalid when the certificate or key could not be loaded; stopping here keeps
    // that from looking like a failed fetch.
    ASSERT_TRUE(upstream.is_valid());
    // The handler refers to this string from the server's thread, so it has to live until that
    // thread is joined.
    const std::string body = aucklandJson().toStdString();
    upstream.Get("/v1/forecast", [&](const httplib::Request &, httplib::Response &response) {
        response.set_content(body, "application/json");
    });
    // Binding before the thread starts makes the port known here, for the address below.
    const int port = upstream.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { upstream.listen_after_bind(); });
    // Waits until the server runs, so that the first fetch fails over the certificate and not for
    // want of a listener.
    while (!upstream.is_running())
        std::this_thread::yield();

    const QUrl endpoint(QStringLiteral("https://127.0.0.1:%1/v1/forecast").arg(port));
    const FetchResult untrusted = fetchFrom(endpoint);
    EXPECT_EQ(untrusted.failure, FetchResult::Failure::Unreachable) << "a self-signed certificate";
    // Same server and address as before; only the certificate file is added, so it alone accounts
    // for the success.
    const FetchResult trusted = fetchFrom(endpoint, certificate.certificatePath());
    EXPECT_TRUE(trusted.forecast) << trusted.detail.toStdString();

    // stop() makes the listening call return, and the thread must be joined before it is
    // destroyed. The checks since its start are EXPECTs for that reason: an ASSERT would leave the
    // test with the thread still joinable, which ends the process.
    upstream.stop();
    serving.join();
}
