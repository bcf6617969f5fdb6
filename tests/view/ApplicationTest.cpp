/*
 * Plays the host and the user's clicks against the weather application and checks what it does, in
 * which order and when. Host calls, panel updates and animations go into one log whose lines begin
 * with the virtual time in milliseconds, so order and timing are compared as plain text. A typical
 * test serves a reply, starts the view, sends appInit, waits for the reply and then advances the
 * clock, because the small panels are filled by a timer. Network waits pass in real time, while
 * the panel conveyor and the retries follow the virtual clock.
 */
#include "view/weather/Application.h"
#include "FakeDesktop.h"
#include "FakeExternal.h"
#include "ForecastXml.h"
#include "LogCapture.h"
#include "LoopbackHttpServer.h"
#include "NetworkWait.h"
#include "RecordingElements.h"
#include "TestHttp.h"
#include "TestText.h"
#include "platform/HttpClient.h"

#include "view/weather/RetrySchedule.h"

#include <QRegularExpression>
#include <QUrlQuery>

#include <gtest/gtest.h>

using testsupport::HttpResponse;

namespace {

const QString kGateway = QStringLiteral("/weather/api/index.php");

class ApplicationTest : public testing::Test {
protected:
    ApplicationTest()
    {
        // Host calls share the scene's log so that their place among the panel calls can be
        // checked.
        external.onCall
                = [this](const QString &name) { scene.log.add(QStringLiteral("host"), name); };
    }
    // Starts the view; the host answers "init" with `initAnswer`.
    void start(std::optional<QString> initAnswer = QStringLiteral("30334"))
    {
        // nullopt stands for a host that gives no answer at all, which the view treats differently
        // from an empty string.
        external.initAnswer = std::move(initAnswer);
        app.reset(); // one application at a time owns the elements' clicks
        app = std::make_unique<weather::Application>(context, scene.elements());
    }
    // Replaces the earlier reply for requests that arrive from now on. A reply already held keeps
    // its old body.
    void serve(const QByteArray &body, bool held = false)
    {
        server.route(kGateway, HttpResponse{200, "text/xml; charset=utf-8", body, held});
    }
    // The host sends "appInit"; waits until the reply has been handled.
    void appInitAndWait(const QString &city = QStringLiteral("30334"))
    {
        external.callView(QStringLiteral("appInit"), {city});
        // m_requests is the total for the whole test and counts only requests made through these
        // two helpers. A test that starts a request in another way has to pass the right total to
        // forFinished itself, as the one for the host's refresh does with 2.
        ASSERT_TRUE(wait.forFinished(++m_requests));
    }
    void refreshAndWait()
    {
        scene.refresh.click();
        ASSERT_TRUE(wait.forFinished(++m_requests));
    }

    platform::VirtualClock clock;
    testsupport::FakeDesktop desktop;
    testsupport::LoopbackHttpServer server;
    platform::HttpClient http {testsupport::fetchProgram()};
    NetworkWait wait {http};
    FakeExternal external;
    platform::MovieContext context {external, clock, desktop, http, server.baseUrl()};
    RecordingScene scene {clock};
    // Declared after everything it is built from, so it is destroyed before them.
    std::unique_ptr<weather::Application> app;

private:
    int m_requests = 0;
};

TEST_F(ApplicationTest, WithoutAnAnswerToInitTheDefaultCityStartsAtOnce)
{
    serve(forecastXml(5));
    start(std::nullopt);
    EXPECT_EQ(external.calls.first().name, QStringLiteral("init"));
    EXPECT_TRUE(external.callbacks.contains(QStringLiteral("appInit")));
    // The leading 0 shows that the request starts during construction, without any timer having to
    // run.
    EXPECT_EQ(scene.log.lines, texts({"0 host init", "0 banner refresh", "0 refresh startAnim"}));

    ASSERT_TRUE(wait.forFinished(1));
    EXPECT_EQ(QUrlQuery(server.requests().first().url).queryItemValue(QStringLiteral("city")),
              QStringLiteral("30334"));
}

TEST_F(ApplicationTest, AnyAnswerToInitWaitsForAppInit)
{
    // An empty or negative answer still counts as an answer; its value is not used as the city.
    for (const QString &answer : {QStringLiteral("30334"), QString(), QStringLiteral("-1")}) {
        scene.log.lines.clear();
        start(answer);
        EXPECT_EQ(scene.log.lines, texts({"0 host init"})) << answer.toStdString();
        scene.refresh.click(); // no city yet: nothing
        EXPECT_EQ(scene.log.lines, texts({"0 host init"})) << answer.toStdString();
    }
}

TEST_F(ApplicationTest, TheHostsRefreshAsksForAFreshForecastAsTheRefreshControlDoes)
{
    serve(forecastXml(5));
    start();
    external.callView(QStringLiteral("refresh"), {}); // no city yet: nothing
    EXPECT_EQ(scene.log.lines, texts({"0 host init"}));

    // A city other than the default 30334 shows that the later refresh keeps the one given by
    // appInit.
    appInitAndWait(QStringLiteral("524901"));
    scene.log.lines.clear();
    external.callView(QStringLiteral("refresh"), {});
    EXPECT_EQ(scene.log.lines, texts({"0 banner refresh", "0 refresh startAnim"}));
    ASSERT_TRUE(wait.forFinished(2));
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(QUrlQuery(server.requests().last().url).queryItemValue(QStringLiteral("city")),
              QStringLiteral("524901"));
    EXPECT_EQ(external.argumentsOf(QStringLiteral("weather")).size(), 2);
}

TEST_F(ApplicationTest, AppInitReadsTheLeadingInteger)
{
    start();
    // Leading spaces and a sign are accepted, and reading stops at the first character that is no
    // digit. Without digits the result is 0, and a number too large for an int is held at INT_MAX.
    const std::pair<QString, int> cases[] = {{QStringLiteral("42"), 42},
                                             {QStringLiteral("  17abc"), 17},
                                             {QStringLiteral("-7"), -7},
                                             {QStringLiteral("+5"), 5},
                                             {QStringLiteral("abc"), 0},
                                             {QString(), 0},
                                             {QStringLiteral("99999999999"), INT_MAX}};
    for (const auto &[text, city] : cases) {
        LogCapture log;
        // No network wait is needed: both log lines are written before this call returns.
        external.callView(QStringLiteral("appInit"), {text});
        EXPECT_TRUE(log.contains(QStringLiteral("appInit: ") + text)) << text.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("city: %1").arg(city))) << text.toStdString();
    }
}

TEST_F(ApplicationTest, AReplyGoesToTheHostThenThePanelsTheSmallOnes100msApart)
{
    serve(forecastXml(5));
    start();
    appInitAndWait();
    // The eight items are icon, temperature, description, source, city, fetch time, stale mark and
    // chance of precipitation. Missing ones are sent as || so that the later items keep their
    // positions.
    EXPECT_EQ(external.argumentsOf(QStringLiteral("weather")),
        texts({"|sun|,|+5°|,|d0|,||,|Москва|,||,|0|,||"}));

    // The small panels are filled at 0, 100, 200 and 300 ms. The timer runs one more step after
    // the last of them, so the conveyor is idle at 400, not at 300.
    clock.advance(399);
    EXPECT_EQ(clock.activeTimerCount(), 1);
    clock.advance(1);
    EXPECT_EQ(clock.activeTimerCount(), 0); // the conveyor is idle
    EXPECT_EQ(scene.log.lines,
              texts({"0 host init", "0 banner refresh", "0 refresh startAnim", "0 refresh stopAnim",
                     "0 host weather", "0 panelBig setLocation Москва", "0 panelBig setInfo d0",
                     "0 panelBig show", "0 p1 setInfo d1", "0 p1 show", "100 p2 setInfo d2",
                     "100 p2 show", "200 p3 setInfo d3", "200 p3 show", "300 p4 setInfo d4",
                     "300 p4 show"}));
}

TEST_F(ApplicationTest, TwoRepliesWithin400msFillTheSmallPanelsInTurn)
{
    serve(forecastXml(5, QStringLiteral("a")));
    start();
    appInitAndWait();
    // At 150 ms p1 and p2 already show the first reply, while p3 and p4 are still waiting for
    // theirs.
    clock.advance(150);
    serve(forecastXml(5, QStringLiteral("b")));
    refreshAndWait();

    // Two replies make eight steps of 100 ms, so the conveyor ends at 800. Here 150 + 649 = 799,
    // one millisecond before that.
    clock.advance(649);
    EXPECT_EQ(clock.activeTimerCount(), 1);
    clock.advance(1);
    EXPECT_EQ(clock.activeTimerCount(), 0);
    // The big panel takes the second reply at once, at 150. The small panels finish the first
    // reply before they begin the second at 400, so no panel is skipped.
    EXPECT_EQ(scene.log.with(QStringLiteral("setInfo")),
              texts({"0 panelBig setInfo a0", "0 p1 setInfo a1", "100 p2 setInfo a2",
                     "150 panelBig setInfo b0", "200 p3 setInfo a3", "300 p4 setInfo a4",
                     "400 p1 setInfo b1", "500 p2 setInfo b2", "600 p3 setInfo b3",
                     "700 p4 setInfo b4"}));
}

TEST_F(ApplicationTest, AShortReplyEmptiesTheSmallPanelsItHasNoPeriodForAndNeverWedges)
{
    start();
    for (int periods = 0; periods <= 4; ++periods) {
        SCOPED_TRACE(periods);
        scene.log.lines.clear();
        external.calls.clear();
        LogCapture log;
        serve(forecastXml(periods, QStringLiteral("n%1_").arg(periods)));
        appInitAndWait();
        clock.advance(1000);
        EXPECT_EQ(clock.activeTimerCount(), 0);
        EXPECT_EQ(scene.log.with(QStringLiteral("stopAnim")).size(), 1);
        // The big panel takes the first period and the small ones take the rest. With 3 periods
        // that is one setInfo for the big panel and two for p1 and p2, while p3 and p4 are
        // cleared.
        EXPECT_EQ(scene.log.with(QStringLiteral("setInfo")).size(), periods);
        // A reply without periods stops the animation but is not passed to the host and leaves the
        // panels alone.
        EXPECT_EQ(external.argumentsOf(QStringLiteral("weather")).size(), periods > 0 ? 1 : 0);
        // Every small panel shows this reply or nothing, in their order.
        QStringList expected, small;
        for (int i = 1; i <= 4 && periods > 0; ++i)
            expected << (i < periods ? QStringLiteral("p%1 setInfo n%2_%1").arg(i).arg(periods)
                                     : QStringLiteral("p%1 clear").arg(i));
        // The time is cut off because the clock runs on from one reply to the next: "3100 p2
        // setInfo n3_2" becomes "p2 setInfo n3_2". The pattern needs a digit after the p, which
        // keeps panelBig out.
        for (const QString &line : scene.log.lines)
            if (line.contains(QRegularExpression(QStringLiteral(" p\\d (setInfo|clear)"))))
                small << line.section(QLatin1Char(' '), 1);
        EXPECT_EQ(small, expected);
        // One to four periods leave at least one small panel without data, and that is logged once
        // per reply, not once per panel.
        EXPECT_EQ(log.messages.filter(QStringLiteral("periods: the small panels")).size(),
                  periods > 0 ? 1 : 0);
    }
    // The conveyor still works after all that.
    scene.log.lines.clear();
    serve(forecastXml(5));
    refreshAndWait();
    // p4 is the fourth small panel, reached 300 ms after the reply.
    clock.advance(300);
    EXPECT_EQ(scene.log.with(QStringLiteral("p4 setInfo")).size(), 1);
}

TEST_F(ApplicationTest, AFailedRequestTellsTheHostKeepsThePanelsAndTriesAgainLater)
{
    server.route(kGateway, HttpResponse{503, "text/plain", "busy", false});
    start();
    appInitAndWait();
    serve(QByteArray("<forecast><period></forecast>")); // not well-formed: no forecast either
    refreshAndWait();
    clock.advance(1000);
    EXPECT_TRUE(scene.log.with(QStringLiteral("stopAnim")).isEmpty());
    EXPECT_TRUE(scene.log.with(QStringLiteral("panel")).isEmpty());
    EXPECT_TRUE(external.argumentsOf(QStringLiteral("weather")).isEmpty());
    EXPECT_EQ(external.argumentsOf(QStringLiteral("noForecast")).size(), 2);

    // Tried again on its own, sooner after the first failures than later ones.
    const qsizetype before = server.requests().size();
    // Both failures came at virtual time 0, and the wait after the second one is twice FIRST_MS.
    // With 1000 ms already gone, this stops one millisecond before the retry is due, and the
    // advance(1) below sets it off.
    clock.advance(weather::RetrySchedule::FIRST_MS * 2 - 1001);
    EXPECT_EQ(server.requests().size(), before);
    serve(forecastXml(5));
    clock.advance(1);
    // The third request is the retry; the first two came from appInit and the refresh click.
    ASSERT_TRUE(wait.forFinished(3));
    EXPECT_EQ(external.argumentsOf(QStringLiteral("weather")).size(), 1);
    // A success ends the retries.
    clock.advance(weather::RetrySchedule::LONGEST_MS);
    EXPECT_EQ(server.requests().size(), before + 1);
}

TEST_F(ApplicationTest, AReplacedClientsRequestIsAbortedAndNeverLands)
{
    const auto cityOf = [](const testsupport::HttpRequest &request) {
        return QUrlQuery(request.url).queryItemValue(QStringLiteral("city"));
    };
    // The city is worked into the descriptions and the location, as c2_ and C2 for city 2, so a
    // reply meant for city 1 would be recognised in the log.
    server.route(kGateway, [&](const testsupport::HttpRequest &request) {
        const QString city = cityOf(request);
        return HttpResponse{200, "text/xml",
            forecastXml(5, QStringLiteral("c%1_").arg(city), QStringLiteral("city=\"C%1\"").arg(city)),
            true};
    });
    start();
    external.callView(QStringLiteral("appInit"), {QStringLiteral("1")});
    external.callView(QStringLiteral("appInit"), {QStringLiteral("2")});
    // The first request may be aborted before or after it reaches the server, so the total number
    // held is not fixed. What is certain in the end is one open connection, asking for city 2. The
    // open count is tested first, so last() is not called on an empty list.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return server.openHeldCount() == 1 && cityOf(server.requests().last()) == u"2";
        },
        5000));
    // Each release takes its reply off the held list.
    while (server.heldCount() > 0)
        server.release(0);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !scene.log.with(QStringLiteral("setLocation")).isEmpty(); }, 5000));
    EXPECT_EQ(scene.log.with(QStringLiteral("setLocation")), texts({"0 panelBig setLocation C2"}));
    EXPECT_EQ(scene.log.with(QStringLiteral("stopAnim")).size(), 1);
    // Giving up a request for a newer one is not reported to the host as a failure.
    EXPECT_TRUE(external.argumentsOf(QStringLiteral("noForecast")).isEmpty());
}

TEST_F(ApplicationTest, PayloadItemsStayWholeAndAMissingCityGivesAnEmptyLocation)
{
    serve("<forecast><now icon=\"cloud_rain\" temp=\"-3.7\" desc=\"ливень | гроза, ветер\"/>"
          "</forecast>");
    start();
    appInitAndWait();
    // A bar inside an item is doubled, which tells it from the bars around the item; the comma
    // needs no such treatment. The temperature loses its fraction toward zero, so -3.7 becomes -3.
    EXPECT_EQ(external.argumentsOf(QStringLiteral("weather")),
        texts({"|cloud_rain|,|-3°|,|ливень || гроза, ветер|,||,||,||,|0|,||"}));
    EXPECT_EQ(scene.log.with(QStringLiteral("setLocation")), texts({"0 panelBig setLocation "}));
}

TEST_F(ApplicationTest, PayloadNamesSourcePlaceTimeStaleMarkAndChanceOfPrecipitation)
{
    // A stale value of "1" reaches the host as 1, while "yes" is sent as 0.
    const struct {
        const char *root;
        const char *payload;
    } cases[] = {
        {"source=\"live\" city=\"Москва\" fetched=\"2026-12-16T11:05:00Z\" stale=\"1\"",
            "|sun|,|+5°|,|d0|,|live|,|Москва|,|2026-12-16T11:05:00Z|,|1|,|80|"},
        {"source=\"recorded\" city=\"Сочи\" fetched=\"2026-12-16T11:05:00Z\" stale=\"yes\"",
            "|sun|,|+5°|,|d0|,|recorded|,|Сочи|,|2026-12-16T11:05:00Z|,|0|,|80|"},
    };
    start();
    for (const auto &c : cases) {
        // The chance of precipitation is spliced in beside the pressure attribute. If that text
        // were not found in the reply, the 80 would be missing from the payload and the test would
        // fail.
        serve(forecastXml(5, QStringLiteral("d"), QString::fromUtf8(c.root))
                  .replace("pressure=\"745\"", "pressure=\"745\" precip_chance=\"80\""));
        // Cleared so that each case compares only its own payload.
        external.calls.clear();
        appInitAndWait();
        EXPECT_EQ(external.argumentsOf(QStringLiteral("weather")), texts({c.payload}));
    }
}

TEST_F(ApplicationTest, CloseClickCallsTheHost)
{
    start();
    scene.close_btn.click();
    EXPECT_EQ(external.calls.last().name, QStringLiteral("close"));
    EXPECT_TRUE(external.calls.last().arguments.isEmpty());
}

// rootAttributes is put on the root element of the reply, and notice says whether the update
// notice has to appear.
struct VersionCase {
    const char *name;
    const char *rootAttributes;
    bool notice;
};

void PrintTo(const VersionCase &testCase, std::ostream *out)
{
    *out << testCase.name;
}

class ApplicationVersion : public ApplicationTest,
                           public testing::WithParamInterface<VersionCase> {};

TEST_P(ApplicationVersion, ANewerVersionShowsTheNotice)
{
    serve(forecastXml(5, QStringLiteral("d"), QString::fromLatin1(GetParam().rootAttributes)));
    start();
    appInitAndWait();
    EXPECT_EQ(scene.log.with(QStringLiteral("hasUpdate")).size(), GetParam().notice ? 1 : 0);
}

// "1.7" counts as the current version and "1.8", "1.8.1" and "2.0" as newer. A "2" without a point
// shows no notice, just like a missing version or one that is not a number.
INSTANTIATE_TEST_SUITE_P(Cases, ApplicationVersion,
                         testing::Values(VersionCase{"Absent", "", false},
                                         VersionCase{"NotANumber", "ver=\"new\"", false},
                                         VersionCase{"Same", "ver=\"1.7\"", false},
                                         VersionCase{"Newer", "ver=\"1.8\"", true},
                                         VersionCase{"NewerWithPatch", "ver=\"1.8.1\"", true},
                                         VersionCase{"TwoWithoutStop", "ver=\"2\"", false},
                                         VersionCase{"TwoPointZero", "ver=\"2.0\"", true}),
                         [](const auto &test) { return test.param.name; });

} // namespace
