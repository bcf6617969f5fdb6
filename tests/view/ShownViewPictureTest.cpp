#include "FakeDesktop.h"
#include "ForecastXml.h"
#include "LoopbackHttpServer.h"
#include "StagePicture.h"
#include "TestHttp.h"
#include "platform/HttpClient.h"
#include "platform/InvokeEnvelope.h"
#include "platform/PlayerControl.h"
#include "platform/VirtualClock.h"
#include "view/ForecastMovie.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using testsupport::HttpResponse;
using testsupport::kPanelRegions;
using testsupport::StagePicture;

// The real forecast view in the player that hosts it, painted by the event
// loop as the virtual time runs; every forecast reply waits on the loopback
// service until the test delivers it.
class ShownView {
public:
    ShownView()
    {
        server.route(QStringLiteral("/weather/api/index.php"),
            HttpResponse {200, "text/xml; charset=utf-8", forecastXml(5), true});
        QObject::connect(&player, &platform::PlayerControl::flashCall, [this](const QString &call) {
            weatherCalls += call.contains(QLatin1String("\"weather\"")) ? 1 : 0;
        });
        player.resize(470, 407);
        player.show();
        player.loadMovie(view::createForecastMovie); // asks for the default city at once
        run(100);
    }

    // Lets `ms` of virtual time pass in small steps, painting as it goes.
    void run(int ms)
    {
        for (int passed = 0; passed < ms; passed += 10) {
            clock.advance(std::min(10, ms - passed));
            QApplication::processEvents();
        }
    }
    // Sends the oldest waiting forecast reply and waits until the view has taken it.
    void deliver()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return server.heldCount() > 0; }, 5000));
        const int before = weatherCalls;
        server.release(0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return weatherCalls > before; }, 5000));
    }
    void refresh()
    {
        player.callFunction(platform::InvokeEnvelope {QStringLiteral("appInit"),
            {QStringLiteral(
                "27612")}}.toXml());
    }
    void setShown(bool shown)
    {
        player.setVisible(shown);
        QApplication::processEvents();
    }
    StagePicture picture() { return testsupport::grabStage(player); }

    platform::VirtualClock clock {QDateTime(QDate(2026, 12, 16), QTime(14, 30))};
    testsupport::FakeDesktop desktop;
    testsupport::LoopbackHttpServer server;
    platform::HttpClient http {testsupport::fetchProgram()};
    platform::PlayerControl player {clock, desktop, http, server.baseUrl()};
    int weatherCalls = 0;
};

// The panels as a view shows them that took the reply while hidden and is
// shown a second later, and the view before any reply.
using Reference = testsupport::PanelReference;

const Reference &reference()
{
    static const Reference pictures = [] {
        ShownView view;
        Reference made {view.picture(), {}};
        view.setShown(false);
        view.deliver();
        view.run(1000);
        view.setShown(true);
        made.full = view.picture();
        return made;
    }();
    return pictures;
}

// How much of each panel region is drawn, from 0 (as before any reply)
// to 1 (as the reference shows it).
void expectDrawn(const StagePicture &picture, double least, double most = 1.1)
{
    testsupport::expectPanelsDrawn(picture, reference(), least, most);
}

TEST(ShownViewPicture, TheBigPanelShowsEveryReplyWhateverTheWindowAndTheFade)
{
    const struct {
        const char *name;
        std::function<void(ShownView &)> steps;
    } cases[] = {
        {"a reply while shown", [](ShownView &v) { v.deliver(); }},
        {"a reply while shown, the window shown again later",
            [](ShownView &v) {
                v.deliver();
                v.run(1000);
                v.setShown(false);
                v.run(3000);
                v.setShown(true);
            }},
        {"a second reply in the middle of the first one's fade",
            [](ShownView &v) {
                v.deliver();
                v.run(100);
                v.refresh();
                v.deliver();
            }},
        {"a reply while hidden, shown a tenth of a second later",
            [](ShownView &v) {
                v.setShown(false);
                v.deliver();
                v.run(100);
                v.setShown(true);
            }},
        {"a reply while the window is being hidden",
            [](ShownView &v) {
                v.deliver();
                v.run(30);
                v.setShown(false);
                v.run(2000);
                v.setShown(true);
            }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ShownView view;
        c.steps(view);
        view.run(1000); // every fade has ended
        expectDrawn(view.picture(), 0.9);
    }
}

TEST(ShownViewPicture, HalfwayThroughTheFadeTheBigPanelIsHalfDrawn)
{
    ShownView view;
    view.deliver();
    view.run(5 * 1000 / 31 + 10); // five of the ten fade frames
    expectDrawn(view.picture(), 0.25, 0.75);
    view.run(500);
    expectDrawn(view.picture(), 0.9);
}

} // namespace
