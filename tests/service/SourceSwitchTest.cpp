#include "service/OpenMeteoSource.h"
#include "service/RecordedSource.h"

#include "OpenMeteoStandIn.h"
#include "ServiceTestSupport.h"

#include "LoopbackHttpServer.h"
#include "platform/VirtualClock.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

using servicetest::kAuckland;
using servicetest::kMoscow;
using testsupport::HttpResponse;

namespace {

constexpr qint64 kMinuteMs = 60 * 1000;

// What the root of a forecast reply says of its data.
struct Marked {
    // An attribute missing from the reply reads as an empty string, which is how fresh data show
    // that they are not stale.
    int status = 0;
    QString source;
    QString fetched;
    QString stale;
};

// The service choosing its source at every fetch (--source auto): live from a
// loopback stand-in of Open-Meteo, the fixture recordings while it fails.
class SourceSwitchTest : public ::testing::Test {
protected:
    Marked forecast(qint64 city)
    {
        const auto got = service.get("/weather/api/index.php?city=" + std::to_string(city));
        Marked marked {got.status, {}, {}, {}};
        QXmlStreamReader reader(QByteArray::fromStdString(got.body));
        if (got.status == 200 && reader.readNextStartElement()) {
            marked.source = reader.attributes().value(QStringLiteral("source")).toString();
            marked.fetched = reader.attributes().value(QStringLiteral("fetched")).toString();
            marked.stale = reader.attributes().value(QStringLiteral("stale")).toString();
        }
        return marked;
    }
    bool bannerSaysDemonstration() const
    {
        return service.get("/weather/api/banner.php").body.find("demo.png") != std::string::npos;
    }
    QString now() const
    {
        return clock.now().toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
    }
    qsizetype upstreamCalls() const { return standIn.calls(); }

    // The order of these members matters: the references and the URL need standIn, and the service
    // is given the catalogue, both sources and the clock. Destruction runs backwards, so the
    // service's thread has ended before the things it uses go.
    servicetest::OpenMeteoStandIn standIn;
    HttpResponse &answer = standIn.answer;
    testsupport::LoopbackHttpServer &upstream = standIn.server;
    platform::VirtualClock clock;
    service::Catalogue catalogue = servicetest::fixtureCatalogue();
    service::OpenMeteoSource live {{standIn.url(), std::chrono::seconds(5), {}, {}}};
    service::RecordedSource recordings = servicetest::fixtureRecordings(clock);
    servicetest::RunningService service {{}, catalogue, live, clock, &recordings};
};

} // namespace

TEST_F(SourceSwitchTest, StartedBeforeTheSourceItServesRecordingsThenLiveWithinAMinute)
{
    // Closed before the first request, so there is no earlier live answer that could be served as
    // stale.
    upstream.close();
    const QString started = now();
    const Marked first = forecast(kAuckland);
    EXPECT_EQ(first.status, 200);
    EXPECT_EQ(first.source, QStringLiteral("recorded"));
    EXPECT_EQ(first.fetched, started);
    EXPECT_TRUE(first.stale.isEmpty());
    EXPECT_TRUE(bannerSaysDemonstration());

    ASSERT_TRUE(upstream.reopen());
    clock.advance(kMinuteMs / 2);
    EXPECT_EQ(forecast(kMoscow).source, QStringLiteral("recorded"));
    // 30 s and then 29 s more make 59 s since the failure, one second short of the first probe.
    clock.advance(kMinuteMs / 2 - 1000);
    EXPECT_EQ(forecast(kAuckland).source, QStringLiteral("recorded"));
    EXPECT_EQ(upstreamCalls(), 0) << "a failing source is not asked again within the minute";

    clock.advance(1000);
    const Marked back = forecast(kAuckland);
    EXPECT_EQ(back.source, QStringLiteral("live"));
    EXPECT_EQ(back.fetched, now());
    EXPECT_EQ(upstreamCalls(), 1);
    EXPECT_FALSE(bannerSaysDemonstration()) << "live weather gets the source's credits back";
    // This city was answered from the recordings half a minute ago; that answer must not be reused
    // now. Fetching it live is the second upstream call.
    EXPECT_EQ(forecast(kMoscow).source, QStringLiteral("live"))
        << "the first live answer ends the recorded data for every city";
    EXPECT_EQ(upstreamCalls(), 2);
}

TEST_F(SourceSwitchTest, LiveThenStaleThenRecordedEachMarkedAndTheSourceProbedSparingly)
{
    const QString fetched = now();
    const Marked fresh = forecast(kAuckland);
    EXPECT_EQ(fresh.source, QStringLiteral("live"));
    EXPECT_EQ(fresh.fetched, fetched);
    EXPECT_TRUE(fresh.stale.isEmpty());

    answer = {503, "text/plain", "down"};
    // After 31 minutes the live answer no longer passes as fresh. The new call gets the 503, so
    // the old data come back with their first fetch time and the stale mark.
    clock.advance(31 * kMinuteMs);
    const Marked stale = forecast(kAuckland);
    EXPECT_EQ(stale.source, QStringLiteral("live"));
    EXPECT_EQ(stale.fetched, fetched) << "the time of the data, not of the reply";
    EXPECT_EQ(stale.stale, QStringLiteral("1"));
    EXPECT_FALSE(bannerSaysDemonstration()) << "stale live data are still the source's";
    // Taken after the call that failed, so the difference below counts the probes alone.
    const qsizetype callsBeforeDown = upstreamCalls();

    // Ten minutes of both cities asked for every 20 s: the source is probed
    // 1, 3 and 7 minutes after it failed, for both cities together.
    for (int step = 0; step < 30; ++step) {
        // Thirty steps of 20 s make ten minutes. The probes fall on steps 3, 9 and 21; the next
        // would be due at minute 12, after the loop.
        clock.advance(kMinuteMs / 3);
        EXPECT_EQ(forecast(kAuckland).stale, QStringLiteral("1"));
        EXPECT_EQ(forecast(kMoscow).source, QStringLiteral("recorded"))
            << "no live forecast of this city to serve";
    }
    EXPECT_EQ(upstreamCalls() - callsBeforeDown, 3);

    // 31 and 10 minutes have passed since the live fetch, so 180 - 41 = 139 more bring its age to
    // exactly three hours.
    clock.advance(3 * 60 * kMinuteMs - 41 * kMinuteMs);
    const Marked recorded = forecast(kAuckland);
    EXPECT_EQ(recorded.source, QStringLiteral("recorded")) << "past the stale limit";
    EXPECT_TRUE(recorded.stale.isEmpty());
    EXPECT_EQ(recorded.fetched, now());
    EXPECT_TRUE(bannerSaysDemonstration());

    answer = servicetest::OpenMeteoStandIn::goodAnswer();
    // Five minutes is the longest pause between probes, so one is due now however long the failure
    // has lasted.
    clock.advance(5 * kMinuteMs);
    EXPECT_EQ(forecast(kAuckland).source, QStringLiteral("live"));
    EXPECT_FALSE(bannerSaysDemonstration());
}
