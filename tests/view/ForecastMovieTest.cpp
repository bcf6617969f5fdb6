/*
 * Builds the whole forecast movie against a loopback server and checks it from outside. The first
 * test follows the start: a scene of the right size, a callback registered with the host and a
 * first request for the forecast. The second hides and shows the movie again and looks at Qt's
 * pixmap cache and the rendered frames.
 */
#include "view/ForecastMovie.h"
#include "FakeDesktop.h"
#include "FakeExternal.h"
#include "LoopbackHttpServer.h"
#include "NetworkWait.h"
#include "TestHttp.h"
#include "platform/HttpClient.h"
#include "platform/VirtualClock.h"

#include <QGraphicsView>
#include <QPixmapCache>

#include <gtest/gtest.h>

namespace {

TEST(ForecastMovie, BuildsTheSceneAndStartsTheApplication)
{
    platform::VirtualClock clock;
    testsupport::FakeDesktop desktop;
    testsupport::LoopbackHttpServer server;
    platform::HttpClient http {testsupport::fetchProgram()};
    // Must exist before the movie, since it counts only the requests that end after its spy is
    // connected.
    NetworkWait wait(http);
    FakeExternal external; // no answer to "init": the default city starts at once
    platform::MovieContext context {external, clock, desktop, http, server.baseUrl()};

    const auto movie = view::createForecastMovie(context);
    const auto *display = qobject_cast<QGraphicsView *>(movie->display());
    ASSERT_TRUE(display && display->scene());
    EXPECT_EQ(display->scene()->sceneRect(), QRectF(0, 0, 470, 407));
    EXPECT_TRUE(external.callbacks.contains(QStringLiteral("appInit")));
    // Without this wait the server's request list could still be empty when first() is called on
    // it.
    ASSERT_TRUE(wait.forFinished(1));
    EXPECT_EQ(server.requests().first().url.path(), QStringLiteral("/weather/api/index.php"));
}

} // namespace

// A hidden view keeps no pictures for its next show; they are drawn again then.
TEST(ForecastMovie, LetsGoOfKeptPicturesWhenHidden)
{
    platform::VirtualClock clock;
    testsupport::FakeDesktop desktop;
    testsupport::LoopbackHttpServer server;
    platform::HttpClient http {testsupport::fetchProgram()};
    FakeExternal external;
    platform::MovieContext context {external, clock, desktop, http, server.baseUrl()};
    const auto movie = view::createForecastMovie(context);
    movie->setOnScreen(true);
    QImage frame(470, 407, QImage::Format_ARGB32_Premultiplied);
    movie->display()->render(&frame);
    // QPixmapCache is shared by the whole process, so a pixmap of the test's own can show whether
    // hiding empties it.
    QPixmap kept(8, 8);
    kept.fill(Qt::red);
    const QPixmapCache::Key key = QPixmapCache::insert(kept);
    // Proves that the pixmap was really kept; otherwise the failed search after hiding would mean
    // nothing.
    ASSERT_TRUE(QPixmapCache::find(key, &kept));

    movie->setOnScreen(false);
    EXPECT_FALSE(QPixmapCache::find(key, &kept));
    movie->setOnScreen(true);
    // Same size and format as the first frame, because images that differ in either are never
    // equal.
    QImage again(frame.size(), frame.format());
    movie->display()->render(&again);
    EXPECT_EQ(again, frame) << "drawn again the same";
}
