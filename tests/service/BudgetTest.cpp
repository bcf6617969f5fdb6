// Who may spend the weather source's calls: one greedy address only its own
// share, recordings nothing.
#include "service/OpenMeteoSource.h"

#include "LoopbackClient.h"
#include "ServiceTestSupport.h"

#include "LoopbackHttpServer.h"
#include "platform/VirtualClock.h"

#include <gtest/gtest.h>

namespace {

// The span after which an address gets a new share of fetches.
constexpr qint64 kMinuteMs = 60 * 1000;

// Only the city varies between these requests, so a repeated city asks for the same forecast.
std::string forecastOf(int city)
{
    return "/weather/api/index.php?lang=ru&city=" + std::to_string(city) + "&ver=17&rnd=1";
}

// `count` cities from 1001 on, all where Auckland is.
service::Catalogue manyCities(int count)
{
    QByteArray csv = "id,district_id,country_id,name,latitude,longitude,timezone,population\n";
    for (int i = 1; i <= count; ++i)
        csv += QByteArray::number(1000 + i) + ",1,1,City" + QByteArray::number(i)
            + ",-36.8485,174.7633,Pacific/Auckland,1000\n";
    QStringList problems;
    return service::Catalogue::fromCsv(csv, &problems);
}

class BudgetTest : public ::testing::Test {
protected:
    BudgetTest()
    {
        upstream.route(QStringLiteral("/v1/forecast"), [](const testsupport::HttpRequest &) {
            return testsupport::HttpResponse {200, "application/json", servicetest::aucklandJson()};
        });
        // Small enough to be used up in a few steps: the fourth new city within a minute is
        // refused.
        config.fetchesPerAddress = 3;
    }

    // Made off the test's thread, so that the stand-in on it can answer.
    static servicetest::Got ask(int port, const std::string &from, int city)
    {
        return servicetest::offThread(
            [=] { return servicetest::getFrom(port, from, forecastOf(city)); });
    }

    testsupport::LoopbackHttpServer upstream;
    platform::VirtualClock clock;
    service::Catalogue catalogue = manyCities(20);
    service::OpenMeteoSource live {
        {upstream.url(QStringLiteral("/v1/forecast")), std::chrono::seconds(5), {}, {}}};
    service::ServiceConfig config;
};

} // namespace

TEST_F(BudgetTest, AGreedyAddressSpendsOnlyItsOwnShare)
{
    const servicetest::RunningService service(config, catalogue, live, clock);
    const std::string greedy = "127.0.0.2";
    const std::string other = "127.0.0.3";
    struct Step {
        std::string from;
        int city;
        int status;
    };
    // The order matters, as all steps run against one service and each builds on the cities and
    // shares left by those before it. City 1004 is refused to the greedy address, then fetched for
    // the other one, and after that the greedy address gets it too.
    const Step steps[] = {
        {greedy, 1001, 200},
        {greedy, 1002, 200},
        {greedy, 1003, 200},
        {greedy, 1004, 429}, // a fourth new city within the minute
        {greedy, 1001, 200}, // cities kept cost nothing
        {other, 1004, 200}, // another client's first city is still fetched
        {greedy, 1004, 200}, // and then served to everyone
        {greedy, 1005, 429},
    };
    // A wrong status ends the test at once, since the later steps would then start from a
    // different state.
    for (const Step &step : steps) {
        const auto got = ask(service.port(), step.from, step.city);
        ASSERT_EQ(got.status, step.status) << step.from << " " << step.city;
        if (got.status == 429) {
            // The wait is given in seconds and may not exceed the minute after which the share is
            // renewed.
            const int retryAfter = std::stoi(got.header("Retry-After"));
            EXPECT_TRUE(retryAfter >= 1 && retryAfter <= 60) << retryAfter;
        }
    }
    // Cities 1001 to 1003 for the greedy address and 1004 for the other: neither refusals nor
    // repeated cities reach the source.
    EXPECT_EQ(upstream.requests().size(), 4);
    // The share is renewed by the virtual clock, so no real minute passes.
    clock.advance(kMinuteMs);
    EXPECT_EQ(ask(service.port(), greedy, 1005).status, 200) << "a new minute, a new share";
}

TEST_F(BudgetTest, RecordingsSpendNoBudget)
{
    service::RecordedSource recorded = servicetest::fixtureRecordings(clock);
    const servicetest::RunningService service(config, catalogue, recorded, clock);
    for (int city = 1001; city <= 1020; ++city)
        EXPECT_EQ(servicetest::getFrom(service.port(), "127.0.0.2", forecastOf(city)).status, 200)
            << city;
}
