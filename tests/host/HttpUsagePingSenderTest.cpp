/*
 * Sends usage pings through the real HTTP client to a server on this machine and checks order,
 * deadline, failure and queue limit. Network waits run in real time, up to 5 seconds each, while
 * the sender's deadline runs on a virtual clock that moves only when a test advances it. A route
 * can hold its answer until release(), which keeps a ping in progress for as long as a test needs.
 * The spy on finished records the outcome of each ping, with success as its second argument.
 */
#include "host/HttpUsagePingSender.h"
#include "EndlessBodyServer.h"
#include "LoopbackHttpServer.h"
#include "TestHttp.h"
#include "TextHelpers.h"
#include "platform/HttpClient.h"
#include "platform/VirtualClock.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class HttpUsagePingSenderTest : public testing::Test {
protected:
    QString address(const QString &event) const
    {
        return server.url(QStringLiteral("/collect")).toString() + QStringLiteral("?cd=") + event;
    }
    // Takes what follows the first "=" of the query: "cd=Install" gives "Install". A request
    // without a query gives an empty string.
    QStringList arrivedEvents() const
    {
        QStringList events;
        for (const auto &request : server.requests())
            events << request.url.query().section(QLatin1Char('='), 1);
        return events;
    }
    bool waitIdle()
    {
        return QTest::qWaitFor([this] { return sender.isIdle(); }, 5000);
    }

    // The sender is built from http and clock and the spy from the sender, so the order of
    // declaration matters. Destruction runs the other way and takes the sender down before what it
    // uses.
    testsupport::LoopbackHttpServer server;
    platform::VirtualClock clock;
    platform::HttpClient http {testsupport::fetchProgram()};
    host::HttpUsagePingSender sender {http, clock};
    QSignalSpy finished {&sender, &host::HttpUsagePingSender::finished};
};

TEST_F(HttpUsagePingSenderTest, PingsLeaveOneAfterAnotherInOrder)
{
    // How many pings were still unanswered when each one arrived.
    QList<int> outstanding;
    server.route(QStringLiteral("/collect"), [&](const testsupport::HttpRequest &) {
        // Read before this request's own answer is held, so 0 means that no earlier ping was still
        // waiting. Pings sent side by side would give a higher number.
        outstanding << server.heldCount();
        return testsupport::HttpResponse {200, {}, {}, true};
    });
    for (const char *event : {"Install", "Install", "Start"})
        sender.send(address(QString::fromLatin1(event)));
    for (int answered = 0; answered < 3; ++answered) {
        // The next ping can arrive only after the previous answer is released, so exactly one is
        // held in each round.
        ASSERT_TRUE(QTest::qWaitFor([this] { return server.heldCount() == 1; }, 5000));
        server.release(0);
    }
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(arrivedEvents(), hosttest::texts({"Install", "Install", "Start"}));
    EXPECT_EQ(outstanding, QList<int>({0, 0, 0}));
}

TEST_F(HttpUsagePingSenderTest, AnyHttpStatusCountsAsDelivered)
{
    server.route(QStringLiteral("/collect"), testsupport::HttpResponse {500, {}, "oops", false});
    sender.send(address(QStringLiteral("Start")));
    sender.send(server.url(QStringLiteral("/elsewhere")).toString()); // 404
    ASSERT_TRUE(waitIdle());
    ASSERT_EQ(finished.size(), 2);
    // A 500 and a 404 both count as success: what matters is that the server answered, not what it
    // said.
    EXPECT_TRUE(finished.at(0).at(1).toBool());
    EXPECT_TRUE(finished.at(1).at(1).toBool());
}

TEST_F(HttpUsagePingSenderTest, AHungExchangeIsCutOffAndTheNextPingGoes)
{
    server.route(QStringLiteral("/collect"), testsupport::HttpResponse {200, {}, {}, true});
    sender.send(address(QStringLiteral("Install")));
    sender.send(server.url(QStringLiteral("/other")).toString());
    // The first ping has to be at the server before the clock moves, so that the time passed below
    // falls within its exchange. The second address has no held route, so that ping is answered at
    // once.
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.heldCount() == 1; }, 5000));
    clock.advance(host::HttpUsagePingSender::kDefaultTimeoutMs);
    ASSERT_TRUE(waitIdle());
    ASSERT_EQ(finished.size(), 2);
    EXPECT_FALSE(finished.at(0).at(1).toBool());
    EXPECT_TRUE(finished.at(1).at(1).toBool());
    EXPECT_EQ(server.requests().size(), 2);
}

TEST_F(HttpUsagePingSenderTest, AnEndlessAnswerIsCutOffWithoutWaitingForTheDeadline)
{
    testsupport::EndlessBodyServer endless;
    sender.send(endless.url(QStringLiteral("/collect")).toString());
    sender.send(address(QStringLiteral("Start")));
    ASSERT_TRUE(waitIdle()); // the virtual clock stands still: no deadline helps
    ASSERT_EQ(finished.size(), 2);
    EXPECT_TRUE(finished.at(0).at(1).toBool()); // a status came: delivered
    // The server notices the closed connection a little later than the sender goes on, hence the
    // wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return endless.hangUps() == 1; }, 5000));
    // A bound of 16 MiB shows that the sender stopped reading early instead of swallowing the
    // endless body.
    EXPECT_LT(endless.bytesSent(), 16 * 1024 * 1024);
}

TEST_F(HttpUsagePingSenderTest, AnUnreachableHostIsLoggedAndTheQueueGoesOn)
{
    // Closed before the first send, so both pings fail to connect. The virtual clock is never
    // advanced, so the queue has to move on from the failure itself, not from the deadline.
    server.close();
    sender.send(address(QStringLiteral("Install")));
    sender.send(address(QStringLiteral("Start")));
    ASSERT_TRUE(waitIdle());
    ASSERT_EQ(finished.size(), 2);
    EXPECT_FALSE(finished.at(0).at(1).toBool());
    EXPECT_FALSE(finished.at(1).at(1).toBool());
}

TEST_F(HttpUsagePingSenderTest, TheQueueIsBounded)
{
    server.route(QStringLiteral("/collect"), testsupport::HttpResponse {200, {}, {}, true});
    // The answers are held, so no ping can complete and free a place while this loop runs.
    for (int i = 0; i < 40; ++i)
        sender.send(address(QString::number(i)));
    for (int answered = 0; answered < host::HttpUsagePingSender::kMaxWaiting; ++answered) {
        ASSERT_TRUE(QTest::qWaitFor([this] { return server.heldCount() == 1; }, 5000));
        server.release(0);
    }
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(server.requests().size(), host::HttpUsagePingSender::kMaxWaiting);
    // The newest pings are the ones dropped. With a limit of 16, events 0 to 15 arrive, the one in
    // progress included, and the other 24 never leave.
    EXPECT_EQ(arrivedEvents().last(), QStringLiteral("15"));
}

} // namespace
