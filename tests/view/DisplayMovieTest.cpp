#include "FakeDesktop.h"
#include "FakeExternal.h"
#include "LoopbackHttpServer.h"
#include "TestHttp.h"
#include "platform/HttpClient.h"
#include "platform/VirtualClock.h"
#include "view/ForecastMovie.h"

#include <QGraphicsObject>
#include <QGraphicsView>

#include <gtest/gtest.h>

namespace {

TEST(DisplayMovie, ShowsTheDrawnElementsAndTicksOnlyOnScreen)
{
    platform::VirtualClock clock;
    testsupport::FakeDesktop desktop;
    testsupport::LoopbackHttpServer server;
    platform::HttpClient http {testsupport::fetchProgram()};
    FakeExternal external;
    external.initAnswer = QStringLiteral("30334"); // the view waits for appInit
    platform::MovieContext context {external, clock, desktop, http, server.baseUrl()};

    const auto movie = view::createForecastMovie(context);
    auto *display = qobject_cast<QGraphicsView *>(movie->display());
    ASSERT_TRUE(display);
    QStringList roots;
    for (QGraphicsItem *item : display->scene()->items(Qt::AscendingOrder))
        if (!item->parentItem())
            roots << item->toGraphicsObject()->objectName();
    EXPECT_EQ(roots.join(u' '),
        QStringLiteral("background panelBig p1 p2 p3 p4 banner close_btn refresh"));

    // A request starts the refresh arrows; they turn only while on screen.
    // The forecast and the banner reply are timed while under way.
    constexpr int downloads = 2;
    movie->setOnScreen(true);
    external.callView(QStringLiteral("appInit"), {QStringLiteral("30334")});
    EXPECT_EQ(clock.activeTimerCount(), downloads + 1);
    movie->setOnScreen(false);
    EXPECT_EQ(clock.activeTimerCount(), downloads);
}

} // namespace
