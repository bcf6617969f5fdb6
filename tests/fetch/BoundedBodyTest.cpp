#include "fetch/BoundedBody.h"
#include "EndlessBodyServer.h"
#include "LoopbackHttpServer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

#include <gtest/gtest.h>

#include <malloc.h>
#include <memory>

#if defined(__SANITIZE_ADDRESS__)
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

using fetch::BoundedBody;

constexpr qint64 kCap = 1 << 20;
// The server's own queue and the allocator's rounding.
constexpr qint64 kSlack = 1 << 20;
// The server counts as held up once it has sent nothing for this long.
constexpr int kHeldUpMs = 500;

// Bytes this process has allocated and not freed.
qint64 heapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<qint64>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return static_cast<qint64>(info.uordblks + info.hblkhd);
#endif
}

// One read of a socket takes what the kernel holds for it: at most the
// largest receive buffer the system grants.
qint64 largestReceiveBuffer()
{
    QFile limits(QStringLiteral("/proc/sys/net/ipv4/tcp_rmem"));
    if (!limits.open(QIODevice::ReadOnly))
        return 6 << 20; // the kernel's default
    return limits.readAll().simplified().split(' ').value(2).toLongLong();
}

struct Fetched {
    std::unique_ptr<QNetworkReply> reply;
    BoundedBody *body = nullptr;
};

Fetched fetch(QNetworkAccessManager &network, const QUrl &url)
{
    Fetched fetched {std::unique_ptr<QNetworkReply>(network.get(QNetworkRequest(url))), nullptr};
    fetched.body = BoundedBody::attach(*fetched.reply, kCap);
    return fetched;
}

TEST(BoundedBody, AnEndlessChunkedBodyIsCutOffAtTheCapAndTheNetworkWaitsMeanwhile)
{
    // While the program takes nothing, the network side holds the reply's
    // window and at most one read of its socket, however long it waits.
    const qint64 bound = BoundedBody::WINDOW_BYTES + largestReceiveBuffer() + kSlack;
    testsupport::EndlessBodyServer server;
    QNetworkAccessManager network;
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        const qint64 sentBefore = server.bytesSent();
        const Fetched fetched = fetch(network, server.url());
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.bytesSent() > sentBefore; }, 5000));

        // Busy, handling no events, until the server is held up or the
        // memory taken passes the bound.
        const qint64 heapBefore = heapInUse();
        qint64 lastSent = -1;
        QElapsedTimer unchanged;
        while (heapInUse() - heapBefore <= bound
            && (lastSent != server.bytesSent() || unchanged.elapsed() < kHeldUpMs)) {
            if (lastSent != server.bytesSent()) {
                lastSent = server.bytesSent();
                unchanged.start();
            }
            QThread::yieldCurrentThread();
        }
        EXPECT_LE(heapInUse() - heapBefore, bound);

        ASSERT_TRUE(QTest::qWaitFor([&] { return fetched.reply->isFinished(); }, 30000));
        EXPECT_TRUE(fetched.body->exceeded());
        EXPECT_EQ(fetched.reply->error(), QNetworkReply::OperationCanceledError);
        EXPECT_TRUE(fetched.body->takeBody().isEmpty());
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.hangUps() == 2; }, 30000));
}

TEST(BoundedBody, KeepsABodyUpToTheCapAndRefusesAnnouncedOrActualExcess)
{
    testsupport::LoopbackHttpServer server;
    QNetworkAccessManager network;
    const struct {
        const char *name;
        qint64 size;
        bool exceeded;
        qint64 kept;
    } cases[] = {
        {"at the cap", kCap, false, kCap},
        {"one byte over", kCap + 1, true, 0},
        {"empty", 0, false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.route(QStringLiteral("/body"),
            testsupport::HttpResponse {200, {}, QByteArray(c.size, 'b'), false});
        const Fetched fetched = fetch(network, server.url(QStringLiteral("/body")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return fetched.reply->isFinished(); }, 5000));
        EXPECT_EQ(fetched.body->exceeded(), c.exceeded);
        EXPECT_EQ(fetched.body->takeBody().size(), c.kept);
    }
}

} // namespace
