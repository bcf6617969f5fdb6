/*
 * Checks the window with the week's forecast that the tray menu opens, against a local HTTP server
 * that answers with the requested city number. The menu item creates the window, the window
 * fetches its week, and the reply puts the place into the title, which is what the tests wait for.
 * A change of place in the menu or the settings dialog has to reach an open window and leave a
 * closed one closed. Closing stores the geometry for the next opening.
 */
#include "HostRig.h"
#include "LoopbackHttpServer.h"
#include "host/week/WeekWindow.h"

#include <QApplication>
#include <QMenu>
#include <QPixmapCache>
#include <QPointer>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace hosttest {
namespace {

using testsupport::HttpRequest;
using testsupport::HttpResponse;

// Finds the windows through the application's list of top-level widgets, so a closed window counts
// until it is really deleted.
QList<host::WeekWindow *> weekWindows()
{
    QList<host::WeekWindow *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<host::WeekWindow *>(widget))
            windows << window;
    }
    return windows;
}

// A service whose week of a city names the city by its number.
HttpResponse weekOf(const HttpRequest &request)
{
    // The city comes back in the reply, so a title with the right number proves that the right
    // place was requested.
    const QByteArray city = QUrlQuery(request.url).queryItemValue(QStringLiteral("city")).toUtf8();
    return {200, "text/xml; charset=utf-8",
        "<week city=\"" + city + "\"><day date=\"2026-12-16\" temp_max=\"1\"/></week>", false};
}

// "Прогноз на неделю" in the tray menu: the week's window of the current place.
class TAppWeek : public testing::Test {
protected:
    TAppWeek()
    {
        server.route(QStringLiteral("/weather/api/week.php"), weekOf);
        // Route and address are set before the start, so the host never runs with another service
        // address.
        rig.serviceUrl = server.baseUrl();
        rig.set("city", 27612);
        settings::TSettings(rig.registry)
            .WriteText(QStringLiteral("recent"), QStringLiteral("27612,1496747"));
        rig.start();
        item = rig.tray.menu->findChild<QAction *>(QStringLiteral("WeekItem"));
    }
    // The one week window's title once its reply has come.
    QString shownTitle()
    {
        const auto windows = weekWindows();
        if (windows.size() != 1)
            return QStringLiteral("%1 windows").arg(windows.size());
        // The dash appears in the title together with the place. A timeout is not reported here:
        // the title is returned as it stands and the caller's comparison fails. After a change of
        // place the old title must already be gone, or the wait would end at once and return it.
        static_cast<void>(
            QTest::qWaitFor([&] { return windows.first()->windowTitle().contains(u'—'); }, 5000));
        return windows.first()->windowTitle();
    }

    // Declared before the rig and so destroyed after it: the server outlives the host that sends
    // requests to it.
    testsupport::LoopbackHttpServer server;
    HostRig rig;
    QAction *item = nullptr;
};

TEST_F(TAppWeek, TheItemOpensOneWindowForTheCurrentPlace)
{
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Прогноз на неделю"));
    EXPECT_TRUE(weekWindows().isEmpty()) << "nothing of it before it is asked for";

    // Both triggers run before any reply can be handled, so the second meets a window that is
    // still loading and must not request the week again.
    item->trigger();
    item->trigger();
    EXPECT_EQ(shownTitle(), QStringLiteral("Прогноз на неделю — 27612"));
    EXPECT_TRUE(weekWindows().constFirst()->isVisible());
    EXPECT_EQ(server.requests().size(), 1) << "a second click brings the same window forward";
}

TEST_F(TAppWeek, TheOpenWindowFollowsThePlaceChosenInTheMenuOrTheDialog)
{
    item->trigger();
    ASSERT_EQ(shownTitle(), QStringLiteral("Прогноз на неделю — 27612"));

    // Sent by hand, as the menu is never really opened. PlaceItem1 is the second of the stored
    // recent places, 1496747, since the items count from 0.
    emit rig.tray.menu->aboutToShow();
    rig.tray.menu->findChild<QAction *>(QStringLiteral("PlaceItem1"))->trigger();
    EXPECT_EQ(shownTitle(), QStringLiteral("Прогноз на неделю — 1496747"));

    rig.dialogs.steps.push_back(ScriptedDialogs::save(5601538));
    rig.tray.menu->findChild<QAction *>(QStringLiteral("N1"))->trigger();
    EXPECT_EQ(shownTitle(), QStringLiteral("Прогноз на неделю — 5601538"));
}

TEST_F(TAppWeek, ClosedItIsFreedAndOpensAgainWhereItWas)
{
    item->trigger();
    // Becomes null by itself when the window is deleted, so the test can ask about it after the
    // close.
    QPointer<host::WeekWindow> window = weekWindows().constFirst();
    window->setGeometry(40, 50, 700, 500);
    QPixmap drawn(8, 8);
    drawn.fill(Qt::red);
    // A pixmap the window knows nothing about: it disappears only if the close empties the whole
    // application-wide cache.
    const QPixmapCache::Key kept = QPixmapCache::insert(drawn);
    window->close();
    // A deferred delete normally waits for the event loop; this delivers it now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    // What was kept to paint sooner goes with it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QPixmapCache::find(kept, &drawn); }, 1000));
    EXPECT_TRUE(weekWindows().isEmpty());
    // Left, top, width and height, as set above.
    EXPECT_EQ(settings::TSettings(rig.registry).ReadText(QStringLiteral("weekWindow")),
        QStringLiteral("40,50,700,500"));

    // A place changed while it is closed starts nothing.
    rig.dialogs.steps.push_back(ScriptedDialogs::save(1496747));
    rig.tray.menu->findChild<QAction *>(QStringLiteral("N1"))->trigger();
    EXPECT_TRUE(weekWindows().isEmpty());

    item->trigger();
    ASSERT_EQ(weekWindows().size(), 1);
    EXPECT_EQ(weekWindows().constFirst()->geometry(), QRect(40, 50, 700, 500));
    // The place saved while the window was closed is the one it opens with.
    EXPECT_EQ(shownTitle(), QStringLiteral("Прогноз на неделю — 1496747"));
}

} // namespace
} // namespace hosttest
