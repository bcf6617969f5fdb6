/*
 * Drives the host and its real view inside the test process and compares pictures of the window
 * with two reference pictures. Two kinds of time are kept apart: timers, slides and fades move
 * only when run advances the virtual clock, while deliver waits in real time for the loopback
 * network. A test therefore chooses exactly when a reply lands relative to a click or a fade, then
 * lets time pass and takes a picture.
 */
#include "FakeDesktop.h"
#include "FakeTrayIcon.h"
#include "ForecastXml.h"
#include "LoopbackHttpServer.h"
#include "RecordingMessageBox.h"
#include "StagePicture.h"
#include "TestHttp.h"
#include "host/TApp.h"
#include "host/UsagePingSender.h"
#include "platform/FileRegistry.h"
#include "platform/HttpClient.h"
#include "platform/VirtualClock.h"
#include "settings/TSettings.h"
#include "view/ForecastMovie.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace e2e {
namespace {

using testsupport::HttpResponse;
using testsupport::StagePicture;

// Drops usage pings, so these tests send none.
class NoPings final : public host::UsagePingSender {
public:
    void send(const QString &) override { }
};

// The tray host with the real forecast view, on the virtual clock, against a
// loopback forecast service whose replies wait until the test delivers them.
// The event loop paints the window as the virtual time runs.
class HostWithView {
public:
    HostWithView()
    {
        server.route(QStringLiteral("/weather/api/index.php"),
            HttpResponse {200, "text/xml; charset=utf-8", forecastXml(5), true});
        // The settings must be stored before FormCreate starts the host.
        settings::TSettings stored(registry);
        stored.WriteInteger(QStringLiteral("city"), 27612);
        stored.WriteInteger(QStringLiteral("update"), 10);
        stored.WriteInteger(QStringLiteral("window"), 0);
        // Connected before FormCreate so that the first forecast is counted too; deliver relies on
        // this count.
        QObject::connect(&http, &platform::HttpClient::requestEnded, [this](const QUrl &url) {
            forecastsTaken += url.path().endsWith(QLatin1String("index.php")) ? 1 : 0;
        });
        app.FormCreate(); // the view loads and asks for its first forecast
        QApplication::processEvents();
    }

    // Lets `ms` of virtual time pass, in frame-sized steps while the window
    // is shown, painting as it goes.
    void run(qint64 ms)
    {
        while (ms > 0) {
            // Visibility is looked up again for each step, so the pace changes when the window
            // appears or goes. The last step is cut to fit: 105 ms while shown are ten steps of 10
            // and one of 5. Zero or less passes no time.
            const qint64 step = std::min<qint64>(ms, app.isVisible() ? 10 : 1000);
            clock.advance(step);
            QApplication::processEvents();
            ms -= step;
        }
    }
    void deliver()
    {
        // The request must have reached the server before there is a reply to release.
        ASSERT_TRUE(QTest::qWaitFor([this] { return server.heldCount() > 0; }, 5000));
        // Read before the release, so that the end of this very request is what raises the count.
        const int before = forecastsTaken;
        server.release(0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return forecastsTaken > before; }, 5000));
    }
    // A single click on the tray icon.
    void click()
    {
        emit tray.clicked();
        // Lets the double-click time run out, so the click stands as a single one; callers must
        // count this time in.
        run(desktop.doubleClickMs);
    }
    StagePicture picture() { return testsupport::grabStage(app); }

    platform::VirtualClock clock {QDateTime(QDate(2026, 12, 16), QTime(14, 30))};
    QTemporaryDir config;
    platform::FileRegistry registry {config.filePath(QStringLiteral("registry.reg"))};
    testsupport::RecordingMessageBox messages;
    testsupport::FakeDesktop desktop;
    testsupport::FakeTrayIcon tray;
    testsupport::LoopbackHttpServer server;
    platform::HttpClient http {testsupport::fetchProgram()};
    NoPings pings;
    int forecastsTaken = 0;
    // Built from the members above, so it has to stay last; it is also destroyed first, while they
    // still exist.
    host::TApp app {
        {clock, registry, messages, desktop, tray, http, pings, {}, view::createForecastMovie,
            server.baseUrl(), QStringLiteral("127.0.0.1:9"), QStringLiteral("UA-12345678-9")}};
};

using Reference = testsupport::PanelReference;

const Reference &reference()
{
    // Made once, at first use, and shared by the tests. It runs a host of its own, with its own
    // clock, server and settings, so the caller's host is not disturbed.
    static const Reference pictures = [] {
        HostWithView host;
        host.click();
        host.run(1000);
        // No reply has been delivered yet, so this shows the window without a forecast.
        Reference made {host.picture(), {}};
        // Together with the 1000 ms above this makes the 12000 ms after which the cases below also
        // find the window gone.
        host.run(11000); // slides out
        host.deliver();
        host.run(1000);
        host.click();
        host.run(1000);
        made.full = host.picture();
        return made;
    }();
    return pictures;
}

void expectDrawn(const StagePicture &picture, double least, double most = 1.1)
{
    // Both limits are measured against the reference pictures; the default of 1.1 leaves some room
    // above a full match.
    testsupport::expectPanelsDrawn(picture, reference(), least, most);
}

TEST(HostWindowPicture, EveryShowOfTheWindowShowsTheWholeForecast)
{
    const struct {
        const char *name;
        std::function<void(HostWithView &)> steps;
    } cases[] = {
        {"the scheduled show, with the refresh at the same moment",
            [](HostWithView &h) {
                h.deliver(); // while hidden, at start-up
                // Passes in 600 steps of a second while hidden; the stored update value of 10
                // makes the refresh fall due at the end.
                h.run(10 * 60000); // both ten-minute timers fall due together
                ASSERT_TRUE(h.app.isVisible());
                h.deliver();
            }},
        {"a reply while shown after a click",
            [](HostWithView &h) {
                // The request made by FormCreate is still held here, so the window first appears
                // without a forecast.
                h.click();
                h.deliver();
            }},
        {"a second reply in the middle of the first one's fade",
            [](HostWithView &h) {
                h.click();
                h.deliver();
                // A fade takes ten frames of 1000 / 31 ms, about 320 ms, so this stops shortly
                // after the third.
                h.run(100);
                // Asks for the next forecast at once instead of after ten minutes, giving deliver
                // a second request to answer.
                h.app.TimerUpdateTimer();
                h.deliver();
            }},
        {"shown again after sliding out",
            [](HostWithView &h) {
                h.click();
                h.deliver();
                h.run(12000);
                ASSERT_FALSE(h.app.isVisible());
                h.click();
            }},
        {"a reply while hidden, shown a tenth of a second later",
            [](HostWithView &h) {
                h.deliver();
                // click passes doubleClickMs itself, so the two add up to 100 ms as long as that
                // time is not longer than 100.
                h.run(100 - h.desktop.doubleClickMs);
                h.click();
            }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        HostWithView host;
        c.steps(host);
        host.run(1000); // slid in, every fade ended
        ASSERT_TRUE(host.app.isVisible());
        expectDrawn(host.picture(), 0.9);
    }
}

TEST(HostWindowPicture, HalfwayThroughTheFadeThePanelsAreHalfDrawn)
{
    HostWithView host;
    host.click();
    // Lets the window finish sliding in, so that only the fade is under way in the picture.
    host.run(1000);
    host.deliver();
    // 5000 / 31 is 161 in whole numbers, plus 5 makes 166 ms: just past the fifth frame at 161.3
    // and well before the sixth at 193.5. deliver passes no virtual time, so the count starts at
    // the reply.
    host.run(5 * 1000 / 31 + 5); // five of the ten fade frames
    expectDrawn(host.picture(), 0.25, 0.75);
}

} // namespace
} // namespace e2e
