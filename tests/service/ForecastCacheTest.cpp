/*
 * Drives a forecast cache with a virtual clock and a loopback server, so that expiry and failures
 * happen on demand and calls to the source can be counted. A test sets the answer, asks for a
 * city, moves the clock, then checks both the result and the call count. Tests that need a call to
 * stay under way hold the answer and ask from std::async threads, while qWaitFor keeps this
 * thread's event loop turning.
 */
#include "service/ForecastCache.h"
#include "service/OpenMeteoSource.h"

#include "OpenMeteoStandIn.h"
#include "ServiceTestSupport.h"

#include "LoopbackHttpServer.h"
#include "platform/VirtualClock.h"

#include <gtest/gtest.h>

using service::ForecastCache;
using testsupport::HttpResponse;

namespace {

constexpr qint64 kMinuteMs = 60 * 1000;

const service::City kMoscow {524901, QStringLiteral("Москва"), 55.7522, 37.6156, "Europe/Moscow"};
const service::City kAuckland {
    2193733, QStringLiteral("Окленд"), -36.8485, 174.7633, "Pacific/Auckland"};

// The cache over the live source, pointed at a loopback stand-in whose
// answer the test sets.
class ForecastCacheTest : public ::testing::Test {
protected:
    std::optional<ForecastCache::Hit> ask(const service::City &city = kAuckland)
    {
        return servicetest::offThread([&] { return cache.forecastFor(city); });
    }
    qsizetype upstreamCalls() const { return standIn.calls(); }

    servicetest::OpenMeteoStandIn standIn;
    HttpResponse &answer = standIn.answer;
    testsupport::LoopbackHttpServer &upstream = standIn.server;
    platform::VirtualClock clock;
    service::OpenMeteoSource source {{standIn.url(), std::chrono::seconds(5), {}, {}}};
    ForecastCache cache {source, clock, {}};
};

} // namespace

TEST_F(ForecastCacheTest, OneCallServesEveryAskerUntilItExpires)
{
    const auto first = ask();
    const auto second = ask();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->forecast, second->forecast) << "the very same forecast is shared";
    EXPECT_FALSE(second->stale);
    EXPECT_EQ(upstreamCalls(), 1);

    // 29 minutes after the call the forecast is still served from the cache; one more minute makes
    // 30, and the next asker triggers a new call.
    clock.advance(29 * kMinuteMs);
    ask();
    EXPECT_EQ(upstreamCalls(), 1);
    clock.advance(1 * kMinuteMs);
    const auto renewed = ask();
    EXPECT_EQ(upstreamCalls(), 2);
    ASSERT_TRUE(renewed);
    EXPECT_NE(renewed->forecast, first->forecast);

    ask(kMoscow);
    EXPECT_EQ(upstreamCalls(), 3) << "each city has its own forecast";
}

TEST_F(ForecastCacheTest, AskersMeanwhileWaitForTheOneCallUnderWay)
{
    answer.held = true;
    auto first = std::async(std::launch::async, [this] { return cache.forecastFor(kAuckland); });
    // The second asker may start only once the first call has reached the server, or there would
    // be no call under way to join.
    ASSERT_TRUE(QTest::qWaitFor([this] { return upstream.heldCount() == 1; }, 10000));
    auto second = std::async(std::launch::async, [this] { return cache.forecastFor(kAuckland); });
    ASSERT_TRUE(QTest::qWaitFor([this] { return cache.waiting() == 2; }, 10000));
    upstream.release(0);
    // Polls with a zero wait rather than blocking in get(), since a blocked test thread would stop
    // processing events.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return second.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
        10000));
    EXPECT_TRUE(first.get());
    EXPECT_TRUE(second.get());
    EXPECT_EQ(upstreamCalls(), 1);
}

TEST_F(ForecastCacheTest, LastGoodForecastIsServedStaleWhileTheSourceFails)
{
    const auto good = ask();
    ASSERT_TRUE(good);
    answer = {500, "text/plain", "down"};

    // At 31 minutes the forecast has expired, so a second call is made; it gets the 500, and the
    // old forecast comes back marked stale.
    clock.advance(31 * kMinuteMs);
    const auto stale = ask();
    ASSERT_TRUE(stale);
    EXPECT_TRUE(stale->stale);
    EXPECT_EQ(stale->forecast, good->forecast);
    EXPECT_EQ(upstreamCalls(), 2);

    clock.advance(kMinuteMs / 2);
    EXPECT_TRUE(ask());
    EXPECT_EQ(upstreamCalls(), 2) << "a failed source is not asked again at once";

    // 31 + 0.5 + 147 minutes make 178.5, still under three hours: the source is tried a third
    // time, fails, and the old forecast is served. Two minutes more make 180.5, past the limit.
    clock.advance(2 * 60 * kMinuteMs + 27 * kMinuteMs); // 2 h 58.5 min after the good call
    EXPECT_TRUE(ask());
    EXPECT_EQ(upstreamCalls(), 3);
    clock.advance(2 * kMinuteMs);
    EXPECT_FALSE(ask()) << "older than three hours: nothing to serve";
}

TEST_F(ForecastCacheTest, NothingToServeWithoutAGoodCall)
{
    // A 200 with broken JSON counts as a failure too: the second asker gets nothing and causes no
    // call until a minute has passed.
    answer = {200, "application/json", "{\"garbage\":"};
    EXPECT_FALSE(ask());
    EXPECT_FALSE(ask());
    EXPECT_EQ(upstreamCalls(), 1);
    answer.status = 503;
    clock.advance(kMinuteMs);
    EXPECT_FALSE(ask());
    EXPECT_EQ(upstreamCalls(), 2);
}

TEST_F(ForecastCacheTest, TooManyRequestsPausesEveryCallForAMinute)
{
    answer = {429, "application/json", "{\"error\":true,\"reason\":\"Too many requests\"}"};
    EXPECT_FALSE(ask(kAuckland));
    // The source would answer well from here on, so only the pause can explain the empty result
    // for the other city.
    answer = servicetest::OpenMeteoStandIn::goodAnswer();

    EXPECT_FALSE(ask(kMoscow)) << "another city waits out the pause too";
    EXPECT_EQ(upstreamCalls(), 1);
    clock.advance(kMinuteMs);
    EXPECT_TRUE(ask(kMoscow));
    EXPECT_EQ(upstreamCalls(), 2);
}

TEST_F(ForecastCacheTest, StoppingReleasesWaitingAskersAtOnce)
{
    answer.held = true;
    auto asker = std::async(std::launch::async, [this] { return cache.forecastFor(kAuckland); });
    ASSERT_TRUE(QTest::qWaitFor([this] { return cache.waiting() == 1; }, 10000));
    cache.stopWaiting();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return asker.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
        1000));
    EXPECT_FALSE(asker.get());

    // The call under way still lands; asking no longer blocks.
    ASSERT_TRUE(QTest::qWaitFor([this] { return upstream.heldCount() == 1; }, 10000));
    upstream.release(0);
    // Asks directly on the test's thread, which works only because askers no longer wait after
    // stopWaiting(); the poll ends once the released answer has been stored.
    EXPECT_TRUE(
        QTest::qWaitFor([this] { return cache.forecastFor(kAuckland).has_value(); }, 10000));
}
