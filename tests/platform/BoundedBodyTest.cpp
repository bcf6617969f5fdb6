/*
 * Checks that a reply's body is cut off at a byte cap, whether its bytes are kept or merely
 * counted. fetch() starts a request to a local server and attaches the guard to the reply before
 * control returns to the event loop, so no data is handled without it. Each test then runs the
 * loop until the reply has finished and asks the guard what happened.
 */
#include "platform/BoundedBody.h"
#include "EndlessBodyServer.h"
#include "LoopbackHttpServer.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using platform::BoundedBody;

// 1048576 bytes; the limits in the endless test are multiples of it.
constexpr qint64 kCap = 1 << 20;

struct Fetched {
    std::unique_ptr<QNetworkReply> reply;
    // A plain pointer that this struct does not delete.
    BoundedBody *body = nullptr;
};

Fetched fetch(QNetworkAccessManager &network, const QUrl &url, BoundedBody::Keep keep)
{
    Fetched fetched {std::unique_ptr<QNetworkReply>(network.get(QNetworkRequest(url))), nullptr};
    fetched.body = BoundedBody::attach(*fetched.reply, kCap, keep);
    return fetched;
}

TEST(BoundedBody, AnEndlessChunkedBodyIsCutOffAtTheCapAndTheNetworkWaitsMeanwhile)
{
    testsupport::EndlessBodyServer server;
    QNetworkAccessManager network;
    for (const auto keep : {BoundedBody::Keep::Body, BoundedBody::Keep::Nothing}) {
        SCOPED_TRACE(keep == BoundedBody::Keep::Body ? "kept" : "counted");
        // The server's count runs on through both rounds, so each round measures from its own
        // start.
        const qint64 sentBefore = server.bytesSent();
        const Fetched fetched = fetch(network, server.url(), keep);
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.bytesSent() > sentBefore; }, 5000));

        // While this thread handles no events, the network side may read
        // only a window ahead; the server soon finds nobody taking more.
        QElapsedTimer busy;
        busy.start();
        // The spin lasts 300 ms, or ends early once 64 times the cap has been sent, which already
        // fails the check against 16 times.
        while (busy.elapsed() < 300 && server.bytesSent() - sentBefore < 64 * kCap)
            QThread::yieldCurrentThread();
        EXPECT_LT(server.bytesSent() - sentBefore, 16 * kCap);

        ASSERT_TRUE(QTest::qWaitFor([&] { return fetched.reply->isFinished(); }, 5000));
        EXPECT_TRUE(fetched.body->exceeded());
        // Going over the cap aborts the reply, and Qt reports that as a cancelled operation.
        EXPECT_EQ(fetched.reply->error(), QNetworkReply::OperationCanceledError);
        EXPECT_TRUE(fetched.body->takeBody().isEmpty());
        EXPECT_LT(server.bytesSent() - sentBefore, 32 * kCap);
    }
    // One hang-up for each of the two rounds: the server has seen both connections close.
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.hangUps() == 2; }, 5000));
}

TEST(BoundedBody, KeepsABodyUpToTheCapAndRefusesAnnouncedOrActualExcess)
{
    testsupport::LoopbackHttpServer server;
    QNetworkAccessManager network;
    const struct {
        const char *name;
        qint64 size;
        BoundedBody::Keep keep;
        bool exceeded;
        // The size of what takeBody() returns: the whole body at exactly the cap, nothing at one
        // byte more, and nothing when bytes are only counted.
        qint64 kept;
    } cases[] = {
        {"at the cap", kCap, BoundedBody::Keep::Body, false, kCap},
        {"one byte over", kCap + 1, BoundedBody::Keep::Body, true, 0},
        {"counted only", 1000, BoundedBody::Keep::Nothing, false, 0},
        {"empty", 0, BoundedBody::Keep::Body, false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.route(QStringLiteral("/body"),
            testsupport::HttpResponse {200, {}, QByteArray(c.size, 'b'), false});
        const Fetched fetched = fetch(network, server.url(QStringLiteral("/body")), c.keep);
        ASSERT_TRUE(QTest::qWaitFor([&] { return fetched.reply->isFinished(); }, 5000));
        EXPECT_EQ(fetched.body->exceeded(), c.exceeded);
        EXPECT_EQ(fetched.body->takeBody().size(), c.kept);
    }
}

} // namespace
