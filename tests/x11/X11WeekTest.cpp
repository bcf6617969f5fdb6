#include "DesktopRig.h"

#include <QFile>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>

namespace x11test {
namespace {

constexpr int kSaintPetersburg = 498817;
const QString kTitle = QStringLiteral("Прогноз на неделю — Санкт-Петербург");

// The program for Saint Petersburg, with its week at the service; nothing is
// shown on schedule.
void prepare(ProgramRun &program)
{
    program.store("city", kSaintPetersburg);
    program.store("window", 2);
    program.store("update", 30);
    QFile reply(QStringLiteral(WEEK_REPLY));
    ASSERT_TRUE(reply.open(QIODevice::ReadOnly));
    program.service().route(QStringLiteral("/weather/api/week.php"),
        testsupport::HttpResponse {200, "text/xml; charset=utf-8", reply.readAll(), false});
}

int weekRequests(ProgramRun &program)
{
    int count = 0;
    for (const testsupport::HttpRequest &request : program.service().requests()) {
        count += request.url.path() == u"/weather/api/week.php"
            && QUrlQuery(request.url).queryItemValue(QStringLiteral("city"))
                == QString::number(kSaintPetersburg);
    }
    return count;
}

void press(const X11Session &session, const char *keys)
{
    for (const QString &key : QString::fromLatin1(keys).split(u' '))
        session.run(QStringLiteral("xdotool"), {QStringLiteral("key"), key});
}

// The item below "Показать прогноз", chosen by keys in the menu a right click
// opened, opens the week's window on the screen, drawn; Escape closes it and
// the program goes on.
void chooseTheItemAndCloseTheWindow(
    DesktopRig &rig, const QPoint &icon, const std::function<bool()> &menuOpen)
{
    rig.session.run(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QString::number(icon.x()), QString::number(icon.y()),
            QStringLiteral("click"), QStringLiteral("3")});
    ASSERT_TRUE(QTest::qWaitFor(menuOpen, 10000)) << "a right click opens the menu";
    rig.session.run(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QStringLiteral("5"), QStringLiteral("5")});
    press(rig.session, "Down Down Return");

    XWindow window(rig.session, {});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (window = XWindow::byTitle(rig.session, kTitle)).viewable(); }, 10000))
        << rig.program.log().toStdString();
    EXPECT_EQ(weekRequests(rig.program), 1);
    const QRect frame = window.frame();
    std::cout << "week window: " << frame.width() << "x" << frame.height() << "\n";
    QRect ink;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return (ink = rig.session.inkWithin(frame)).height() > frame.height() / 2; }, 5000))
        << "drawn, not blank";

    rig.session.run(QStringLiteral("xdotool"),
        {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window.id()});
    press(rig.session, "Escape");
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !XWindow::byTitle(rig.session, kTitle).exists(); }, 5000))
        << "Escape closes it";
    EXPECT_TRUE(rig.iconInTray() || rig.program.log().contains(QStringLiteral("Start-up complete")))
        << "the program goes on";
}

TEST(WeekOnDesktop, TheTrayMenuOpensTheWeekOverXEmbed)
{
    DesktopRig rig;
    START_DESKTOP(rig);
    ASSERT_TRUE(rig.session.startTray());
    prepare(rig.program);
    rig.program.start();
    ASSERT_TRUE(rig.program.waitForLog(QStringLiteral("Start-up complete")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.iconInTray(); }, 10000));
    chooseTheItemAndCloseTheWindow(
        rig, rig.trayIcon().center(), [&] { return !rig.visibleMenus().isEmpty(); });
}

// xfce4-panel hosts the program's StatusNotifierItem and draws its menu from
// what it reads over D-Bus.
TEST(WeekOnDesktop, TheTrayMenuOpensTheWeekOverStatusNotifierItem)
{
    DesktopRig rig;
    START_DESKTOP(rig);
    if (!rig.session.startXfcePanel())
        GTEST_SKIP() << "xfce4-panel did not start";
    prepare(rig.program);
    rig.program.start();
    ASSERT_TRUE(rig.program.waitForLog(QStringLiteral("Start-up complete")));
    const QRect panel = XWindow(rig.session, rig.session.trayWindow()).frame();
    QRect icon;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (icon = rig.session.inkWithin(panel.adjusted(2, 2, -2, -2))).width() >= 16; },
        10000))
        << "the icon is in the panel";
    // The panel draws the menu in a window of its own, or of its plugin's process.
    const auto panelWindows = [&] {
        return rig.session
            .run(QStringLiteral("xdotool"),
                {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                    QStringLiteral("--classname"), QStringLiteral("^(xfce4-panel|wrapper-2.0)$")})
            .count(u'\n');
    };
    const qsizetype before = panelWindows();
    // Open for a few looks in a row: the panel fills the menu after showing it.
    int steady = 0;
    chooseTheItemAndCloseTheWindow(rig, icon.center(),
        [&] { return (steady = panelWindows() > before ? steady + 1 : 0) >= 5; });
}

} // namespace
} // namespace x11test
