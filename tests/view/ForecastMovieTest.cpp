#include "view/ForecastMovie.h"
#include "FakeDesktop.h"
#include "FakeExternal.h"
#include "LoopbackHttpServer.h"
#include "NetworkWait.h"
#include "platform/VirtualClock.h"

#include <QGraphicsView>

#include <gtest/gtest.h>

namespace {

TEST(ForecastMovie, BuildsTheSceneAndStartsTheApplication)
{
    platform::VirtualClock clock;
    testsupport::FakeDesktop desktop;
    testsupport::LoopbackHttpServer server;
    QNetworkAccessManager network;
    NetworkWait wait(network);
    FakeExternal external; // no answer to "init": the default city starts at once
    platform::MovieContext context{external, clock, desktop, network, server.baseUrl()};

    const auto movie = view::createForecastMovie(context);
    const auto *display = qobject_cast<QGraphicsView *>(movie->display());
    ASSERT_TRUE(display && display->scene());
    EXPECT_EQ(display->scene()->sceneRect(), QRectF(0, 0, 470, 407));
    EXPECT_TRUE(external.callbacks.contains(QStringLiteral("appInit")));
    ASSERT_TRUE(wait.forFinished(1));
    EXPECT_EQ(server.requests().first().url.path(), QStringLiteral("/weather/api/index.php"));
}

} // namespace
