/*
 * Drives the weather client through the real fetch program against a loopback server and checks
 * the request it sends, the signals it gives and the reply it keeps. Replies come at once or are
 * held by the server, and a virtual clock lets a test cross the deadline without waiting for it.
 * The failure tests load a good reply first and then spoil the next one, since a failure must
 * leave the earlier data in place. Each wait.forFinished call is given the running total of
 * requests in the test, not the number since the last call.
 */
#include "view/weather/Api.h"
#include "ForecastXml.h"
#include "LogCapture.h"
#include "LoopbackHttpServer.h"
#include "NetworkWait.h"
#include "TestHttp.h"
#include "platform/HttpClient.h"
#include "platform/VirtualClock.h"

#include <QSignalSpy>
#include <QUrlQuery>

#include <gtest/gtest.h>

using testsupport::HttpResponse;
using weather::Api;

namespace {

const QString kGateway = QStringLiteral("/weather/api/index.php");

class ApiTest : public testing::Test {
protected:
    HttpResponse xml(const QByteArray &body)
    {
        return {200, "text/xml; charset=utf-8", body, false};
    }

    // What the client holds: -1 periods and no city without a reply.
    qsizetype heldPeriods() const { return api.data() ? api.data()->periods().size() : -1; }
    QString heldCity() const { return api.data() ? api.data()->city() : QString(); }

    // Every response held until the test releases it.
    void holdReplies()
    {
        server.route(kGateway, [this](const testsupport::HttpRequest &) {
            HttpResponse response = xml(forecastXml(5));
            response.held = true;
            return response;
        });
    }

    // Declared in order of dependence: api is built from http, clock and the server's address, and
    // the spies attach to api. Destruction runs the other way, so api goes before the objects it
    // was given.
    testsupport::LoopbackHttpServer server;
    platform::HttpClient http {testsupport::fetchProgram()};
    NetworkWait wait {http};
    platform::VirtualClock clock;
    Api api {http, clock, server.baseUrl(), 30334, QStringLiteral("ru")};
    QSignalSpy completed {&api, &Api::completed};
    QSignalSpy failed {&api, &Api::failed};
};

TEST_F(ApiTest, RequestIsAGetOfTheGatewayWithFourVariables)
{
    server.route(kGateway, xml(forecastXml(5)));
    for (int i = 1; i <= 3; ++i) {
        api.request();
        ASSERT_TRUE(wait.forFinished(i));
    }

    ASSERT_EQ(server.requests().size(), 3);
    for (const auto &request : server.requests()) {
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.url.path(), kGateway);
        const QUrlQuery query(request.url);
        EXPECT_EQ(query.queryItems().size(), 4);
        EXPECT_EQ(query.queryItemValue(QStringLiteral("lang")), QStringLiteral("ru"));
        EXPECT_EQ(query.queryItemValue(QStringLiteral("city")), QStringLiteral("30334"));
        EXPECT_EQ(query.queryItemValue(QStringLiteral("ver")), QStringLiteral("17"));
        // toInt clears this flag when the text is not an integer, so a missing rnd fails the check
        // instead of passing as 0.
        bool whole = false;
        const int rnd = query.queryItemValue(QStringLiteral("rnd")).toInt(&whole);
        EXPECT_TRUE(whole && rnd >= 0 && rnd <= 999) << rnd;
    }
    EXPECT_EQ(completed.size(), 3);
    EXPECT_EQ(heldPeriods(), 5);
}

// A stalled server must not collect the host's few connections: each new
// request gives up the one before, which never signals.
TEST_F(ApiTest, ANewRequestAbortsTheOneUnderWayAndFreesItsConnection)
{
    holdReplies();
    for (int i = 1; i <= 8; ++i) {
        api.request();
        // Each request must reach the server before the next one replaces it, or fewer than eight
        // would be held.
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.heldCount() == i; }, 5000));
    }
    // The held list still has eight entries here; seven of them have lost their client.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.openHeldCount() == 1; }, 5000));

    // Index 7 is the eighth request, the one still connected. Indexes 0 to 6 belong to the aborted
    // ones.
    server.release(7);
    ASSERT_TRUE(completed.wait(5000));
    EXPECT_EQ(completed.size(), 1);
    EXPECT_EQ(failed.size(), 0);
}

TEST_F(ApiTest, ARequestWithoutAWholeReplyWithinTheDeadlineFailsAndLetsGo)
{
    holdReplies();
    api.request();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.heldCount() == 1; }, 5000));
    // One millisecond short of the deadline nothing may fail yet; the single millisecond after it
    // must bring the failure.
    clock.advance(weather::SingleDownload::DEADLINE_MS - 1);
    EXPECT_EQ(failed.size(), 0);
    clock.advance(1);
    EXPECT_EQ(failed.size(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.openHeldCount() == 0; }, 5000));

    // The next request is timed afresh.
    server.route(kGateway, xml(forecastXml(5)));
    api.request();
    ASSERT_TRUE(completed.wait(5000));
    // This request has already completed, so a further full deadline must add no failure. A timer
    // left running would make the count 2.
    clock.advance(weather::SingleDownload::DEADLINE_MS);
    EXPECT_EQ(failed.size(), 1);
}

TEST_F(ApiTest, DestroyingTheClientAbortsItsRequest)
{
    holdReplies();
    auto client = std::make_unique<Api>(http, clock, server.baseUrl(), 1, QStringLiteral("ru"));
    client->request();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.heldCount() == 1; }, 5000));
    // The shared http object lives on, so it is the client's own destruction that has to close the
    // connection.
    client.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.openHeldCount() == 0; }, 5000));
}

// breakServer is applied between a good reply and the request that has to fail. The name also
// becomes the suffix of the test's name.
struct FailureCase {
    const char *name;
    std::function<void(testsupport::LoopbackHttpServer &)> breakServer;
};

// GoogleTest finds this overload by itself and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const FailureCase &testCase, std::ostream *out)
{
    *out << testCase.name;
}

class ApiFailure : public ApiTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(ApiFailure, SignalsFailureLogsAndKeepsTheLastReply)
{
    server.route(kGateway, xml(forecastXml(5)));
    api.request();
    // The good reply has to be in before the server is broken, otherwise there would be no last
    // reply to keep.
    ASSERT_TRUE(wait.forFinished(1));

    GetParam().breakServer(server);
    LogCapture log;
    api.request();
    ASSERT_TRUE(wait.forFinished(2));

    EXPECT_EQ(failed.size(), 1);
    EXPECT_EQ(completed.size(), 1);
    EXPECT_TRUE(log.contains(QStringLiteral("Connection error")));
    EXPECT_EQ(heldPeriods(), 5);
}

INSTANTIATE_TEST_SUITE_P(
        Cases, ApiFailure,
        testing::Values(
                FailureCase{
                        "ServerError",
                        [](auto &s) {
                            // The body is well-formed, so the expected "Connection error" comes
                            // from the status, not from parsing.
                            s.route(kGateway, HttpResponse{500, "text/xml", "<r><a/></r>", false});
                        }},
                FailureCase{"NotFound",
                            [](auto &s) {
                                s.route(kGateway, HttpResponse{404, "text/plain", "", false});
                            }},
                FailureCase{"ConnectionRefused", [](auto &s) { s.close(); }},
                FailureCase{"BodyTooLarge",
                            [](auto &s) {
                                // The tags add 11 bytes to MAX_BODY_BYTES spaces, which puts the
                                // body 11 bytes over the limit.
                                QByteArray huge
                                        = "<r>" + QByteArray(Api::MAX_BODY_BYTES, ' ') + "<a/></r>";
                                s.route(kGateway, HttpResponse{200, "text/xml", huge, false});
                            }}),
        [](const auto &test) { return test.param.name; });

TEST_F(ApiTest, GarbageOrAPageThatIsNoForecastFailsAndKeepsTheLastReply)
{
    server.route(kGateway, xml(forecastXml(5)));
    api.request();
    ASSERT_TRUE(wait.forFinished(1));

    // The first body fails in parsing because period is never closed. The second parses but has
    // the wrong root, so each has a log message of its own.
    const std::pair<QByteArray, const char *> bodies[] = {
            {"<forecast><period></forecast>", "Reply dropped: not well-formed"},
            {"<html><body><p icon=\"sun\" temp=\"0\">Sign in</p></body></html>",
             "Reply dropped: not a forecast: the root is <html>"},
    };
    int requests = 1;
    for (const auto &[body, logged] : bodies) {
        SCOPED_TRACE(logged);
        LogCapture log;
        server.route(kGateway, xml(body));
        api.request();
        ASSERT_TRUE(wait.forFinished(++requests));
        EXPECT_EQ(completed.size(), 1);
        // The good request is counted too: after the first bad body requests is 2 and one failure
        // is expected, after the second it is 3 and two are.
        EXPECT_EQ(failed.size(), requests - 1);
        EXPECT_EQ(heldPeriods(), 5);
        EXPECT_EQ(log.messages.filter(QString::fromUtf8(logged)).size(), 1);
    }
}

TEST_F(ApiTest, AnEmptyBodyIsSignalledAsADocumentWithoutElements)
{
    server.route(kGateway, xml(""));
    api.request();
    ASSERT_TRUE(wait.forFinished(1));
    EXPECT_EQ(completed.size(), 1);
    // Zero, not -1: the empty reply replaces the missing data with a document that has no periods.
    EXPECT_EQ(heldPeriods(), 0);
}

} // namespace
