/*
 * Points the forecast request and the banner at a server whose replies do not end, and checks how
 * each gives up. The forecast test follows the failure signal, the log and the bytes sent. The
 * banner test runs the same steps twice: first the banner reply itself is endless, then a normal
 * reply from the ordinary server leads to an endless picture.
 */
#include "BannerFixture.h"
#include "EndlessBodyServer.h"
#include "NetworkWait.h"
#include "view/weather/Api.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Every download of the view against a server that never stops sending: each
// is cut off at its cap, takes its failure path, and hangs up.
class EndlessBody : public BannerFixture, public testing::Test {
protected:
    // The server's count runs on through a test, so `connections` is the total so far; the exact
    // comparison also fails if there are more hang-ups than expected.
    bool hungUp(int connections)
    {
        return QTest::qWaitFor([&] { return endless.hangUps() == connections; }, 5000);
    }

    testsupport::EndlessBodyServer endless;
};

TEST_F(EndlessBody, TheForecastFailsAndKeepsTheLastReply)
{
    weather::Api api {http, clock, endless.baseUrl(), 30334, QStringLiteral("ru")};
    QSignalSpy failed {&api, &weather::Api::failed};
    LogCapture log;
    api.request();
    ASSERT_TRUE(QTest::qWaitFor([&] { return failed.size() == 1; }, 5000));
    EXPECT_TRUE(
        log.contains(QStringLiteral("body over %1 bytes").arg(weather::Api::MAX_BODY_BYTES)));
    EXPECT_EQ(api.data(), nullptr);
    // The server can send more than the client reads, because socket buffers take data ahead, so
    // the bound is a loose multiple of the cap.
    EXPECT_LT(endless.bytesSent(), 32 * weather::Api::MAX_BODY_BYTES);
    EXPECT_TRUE(hungUp(1));
}

TEST_F(EndlessBody, TheBannerReplyAndTheBannerPictureShowNoConnection)
{
    const struct {
        const char *name;
        std::function<QString()> serve; // the base address the banner uses
        const char *logged;
    } cases[] = {
        {"banner reply", [this] { return endless.baseUrl(); }, "Banner data: connection error"},
        {"banner picture",
            [this] {
                // The ordinary server must have its reply ready before its address is handed to
                // the banner.
                serveBanner(endless.url(QStringLiteral("/picture.png")).toString());
                return server.baseUrl();
            },
            "banner loading fail"},
    };
    // Kept outside the loop because both cases share one endless server: it expects one hang-up
    // after the first and two after the second.
    int connections = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        platform::MovieContext endlessContext {external, clock, desktop, http, c.serve()};
        weather::Banner endlessBanner(strip, endlessContext);
        // A fresh capture for each case, so a message from the first cannot satisfy the second.
        LogCapture log;
        endlessBanner.refresh();
        ASSERT_TRUE(settled());
        EXPECT_TRUE(strip.isElementVisible(Element::Fault));
        EXPECT_TRUE(log.contains(QString::fromUtf8(c.logged)));
        EXPECT_TRUE(hungUp(++connections));
    }
}

} // namespace
