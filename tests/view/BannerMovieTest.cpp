/*
 * Builds the whole forecast movie against a loopback server and checks the banner from outside,
 * through the graphics scene. The constructor routes the forecast and the picture, and a test adds
 * the banner reply, if it wants one, before start() creates the movie. From then on the banner's
 * state is read from the visibility of named scene items, and clicks go in as mouse events at
 * scene coordinates.
 */
#include "BannerFixture.h"
#include "FakeDesktop.h"
#include "ForecastXml.h"
#include "TestHttp.h"
#include "platform/HttpClient.h"
#include "view/ForecastMovie.h"

#include <QApplication>
#include <QGraphicsObject>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>

#include <gtest/gtest.h>

namespace {

// The built view with its banner served from the loopback server.
class BannerMovieTest : public testing::Test {
protected:
    // The banner's own address is left unrouted here, so that each test decides whether the
    // service answers.
    BannerMovieTest()
    {
        server.route(QStringLiteral("/weather/api/index.php"),
            testsupport::HttpResponse {200, "text/xml", forecastXml(5), false});
        server.route(QStringLiteral("/ad.png"), servedPicture(pictureFile({468, 60}, Qt::red)));
    }
    void start()
    {
        movie = view::createForecastMovie(context);
        // The scene is borrowed from the movie's view. It is null until start() has run, so
        // shown() and clickAt() must not be used earlier.
        scene = qobject_cast<QGraphicsView *>(movie->display())->scene();
    }
    // The banner's element `name`.
    QGraphicsObject *bannerElement(const QString &name) const
    {
        // The object name alone does not decide: the parent must be called "banner" too, so an
        // equally named item elsewhere in the movie is passed over.
        for (QGraphicsItem *item : scene->items()) {
            QGraphicsObject *object = item->toGraphicsObject();
            if (object && object->objectName() == name && object->parentObject()
                && object->parentObject()->objectName() == QLatin1String("banner"))
                return object;
        }
        return nullptr;
    }
    // An element that does not exist counts as hidden.
    bool shown(const char *name) const
    {
        const QGraphicsObject *element = bannerElement(QString::fromUtf8(name));
        return element && element->isVisible();
    }
    void clickAt(QPointF at)
    {
        // A click is a press followed by a release. On release buttons() no longer holds the left
        // button, while button() still names it as the cause.
        for (const auto type :
            {QEvent::GraphicsSceneMousePress, QEvent::GraphicsSceneMouseRelease}) {
            QGraphicsSceneMouseEvent event(type);
            event.setScenePos(at);
            event.setButton(Qt::LeftButton);
            event.setButtons(
                type == QEvent::GraphicsSceneMousePress ? Qt::LeftButton : Qt::NoButton);
            QApplication::sendEvent(scene, &event);
        }
    }

    platform::VirtualClock clock;
    testsupport::FakeDesktop desktop;
    testsupport::LoopbackHttpServer server;
    platform::HttpClient http {testsupport::fetchProgram()};
    FakeExternal external; // no answer to "init": the default city starts at once
    platform::MovieContext context {external, clock, desktop, http, server.baseUrl()};
    // Declared after everything it is built from, so it is destroyed first, while the clock,
    // server and HTTP client still exist.
    std::unique_ptr<platform::Movie> movie;
    QGraphicsScene *scene = nullptr;
};

TEST_F(BannerMovieTest, TheStripLoadsItsBannerWithTheFirstForecastAndOpensItsLink)
{
    server.route(QStringLiteral("/weather/api/banner.php"),
        testsupport::HttpResponse {200, "text/plain",
            (server.url(QStringLiteral("/ad.png")).toString()
                + QStringLiteral("|https://ads.example/"))
                .toUtf8(),
            false});
    start();
    ASSERT_TRUE(shown("loading"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown("loading"); }, 5000));
    EXPECT_FALSE(shown("container"));
    EXPECT_FALSE(shown("fault_txt"));

    // The strip is 468 by 60 with its corner at (1, 346), so the click lands at (235, 376).
    clickAt({1 + 234, 346 + 30}); // the strip's centre
    EXPECT_EQ(desktop.opened, QList<QUrl> {QUrl(QStringLiteral("https://ads.example/"))});
}

TEST_F(BannerMovieTest, WithoutTheBannerServiceTheStripSaysSo)
{
    start(); // banner.php is not routed
    // Waits for the fault text itself, as its appearance is the outcome under test.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown("fault_txt"); }, 5000));
    EXPECT_FALSE(shown("loading"));
    EXPECT_FALSE(shown("container"));
}

} // namespace
