/*
 * Drives the host's window through tray clicks and checks the slides in and out, the automatic
 * hide and how they interrupt one another. A click counts only after the double-click time; then
 * it starts the show or the hide animation, whose 10 ms ticks move the window. The first show also
 * starts a 10-second hide countdown that later clicks do not restart. Several tests therefore
 * advance the clock to an absolute moment, by subtracting the time already elapsed.
 */
#include "HostRig.h"
#include "TextHelpers.h"

#include <gtest/gtest.h>

namespace hosttest {
namespace {

class TAppTray : public testing::Test {
protected:
    TAppTray()
    {
        rig.set("city", 27612);
        // Window mode 2 has no periodic show, so the window moves only through clicks, the view's
        // calls and the hide countdown.
        rig.set("window", 2);
    }
    host::TApp &app() { return rig.app(); }
    bool running(const char *timer) { return rig.timer(timer)->isEnabled(); }

    HostRig rig;
};

TEST_F(TAppTray, ClicksShowSendOutAndBringBack)
{
    rig.start();
    ASSERT_EQ(rig.pings.events(), texts({"Start"}));

    // Hidden: a click slides the window in; it counts after the double-click time.
    rig.click();
    ASSERT_EQ(rig.clock.elapsedMs(), 400);
    EXPECT_TRUE(app().isVisible());
    EXPECT_TRUE(running("TimerShowAnim"));
    rig.finishSlides();
    EXPECT_EQ(app().x(), app().ShownLeft());

    // Shown: a click sends it out.
    rig.click();
    EXPECT_TRUE(running("TimerHideAnim"));
    rig.finishSlides();
    EXPECT_FALSE(app().isVisible());

    // Shown again. The auto-hide still counts from the first show (at 400 ms);
    // a click pressed shortly before it counts while the window slides out.
    rig.click();
    rig.finishSlides();
    // Moves to 10,100 ms. The hide begins at 10,400 ms and the click counts at 10,500 ms, so it
    // meets a window on its way out and turns it back.
    rig.clock.advance(400 + 10000 - 300 - rig.clock.elapsedMs());
    rig.click();
    EXPECT_FALSE(running("TimerHideAnim"));
    EXPECT_TRUE(running("TimerShowAnim"));
    rig.finishSlides();
    EXPECT_TRUE(app().isVisible());
    EXPECT_EQ(app().x(), app().ShownLeft());
    // Clicks brought the window in three times, but the manual show is reported only once.
    EXPECT_EQ(rig.pings.events(), texts({"Start", "ShowManually"}));
}

TEST_F(TAppTray, ADoubleClickDoesNothing)
{
    rig.start();
    emit rig.tray.clicked();
    rig.clock.advance(100);
    emit rig.tray.doubleClicked();
    rig.clock.advance(1000);
    EXPECT_FALSE(app().isVisible());

    emit rig.tray.clicked();
    // The signal is sent directly because rig.click() also waits out the double-click time, which
    // would hide the moment just before it.
    rig.clock.advance(rig.desktop.doubleClickMs - 1);
    EXPECT_FALSE(app().isVisible()) << "a single click counts only after the double-click time";
    rig.clock.advance(1);
    EXPECT_TRUE(app().isVisible());
}

TEST_F(TAppTray, TheWindowSlidesToTheVisibleCornerWhereverThePanelIs)
{
    // The shown corner is the work area's lower right corner less a window of 468 by 407: 1920 -
    // 468 = 1452, and 1040 - 407 = 633 with the panel at the bottom. The other two areas end at
    // 1080, which gives 673.
    const struct {
        const char *panel;
        QRect workArea;
        QPoint shown;
    } cases[] = {
        {"bottom", QRect(0, 0, 1920, 1040), QPoint(1452, 633)},
        {"top", QRect(0, 40, 1920, 1040), QPoint(1452, 673)},
        {"left", QRect(64, 0, 1856, 1080), QPoint(1452, 673)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.panel);
        HostRig run;
        run.set("city", 1);
        run.desktop.area = c.workArea;
        host::TApp &window = run.start();
        EXPECT_EQ(window.x(), 1920) << "parked at the work area's right edge";

        run.click();
        // Positions are the outer window's, frame included.
        const QSize frame = window.frameGeometry().size() - window.size();
        QList<int> lefts;
        // Each tick moves the window 40 pixels left. Without a frame, eleven ticks lead from 1920
        // to 1480 and the twelfth stops at 1452 instead of overshooting to 1440.
        while (run.timer("TimerShowAnim")->isEnabled()) {
            run.clock.advance(10);
            lefts << window.x();
        }
        EXPECT_EQ(lefts.size(), 12);
        EXPECT_EQ(lefts.first(), 1880);
        EXPECT_EQ(window.pos(), c.shown - QPoint(frame.width(), frame.height()));

        run.clock.advance(400 + 10000 - run.clock.elapsedMs()); // the auto-hide
        int hideTicks = 0;
        while (run.timer("TimerHideAnim")->isEnabled()) {
            run.clock.advance(10);
            ++hideTicks;
        }
        EXPECT_FALSE(window.isVisible());
        EXPECT_GT(window.x(), 1920);
        EXPECT_LE(window.x(), 1960);
        // The extra tick is the one that finds the window past the edge and ends the hide. Without
        // a frame, twelve steps lead from 1452 to 1932, so 480 / 40 + 1 = 13 ticks.
        EXPECT_EQ(hideTicks, (window.x() - window.ShownLeft()) / 40 + 1);
    }
}

TEST_F(TAppTray, ASlideOutStopsASlideInStillUnderWay)
{
    rig.start();
    rig.click();
    // Three of the twelve ticks, so the window is still on its way in when the view asks to close.
    rig.clock.advance(30);
    ASSERT_TRUE(running("TimerShowAnim"));
    rig.viewCalls(QStringLiteral("close"));
    EXPECT_FALSE(running("TimerShowAnim"));
    EXPECT_TRUE(running("TimerHideAnim"));
    EXPECT_TRUE(running("TimerHide")) << "the view's close leaves the hide countdown alone";
    rig.finishSlides();
    EXPECT_FALSE(app().isVisible());
}

TEST_F(TAppTray, ALateHideCountdownOnAHiddenWindowStopsAtItsFirstTick)
{
    rig.start();
    rig.click();
    rig.finishSlides();
    rig.click(); // out by hand; the 10-second countdown still runs
    rig.finishSlides();
    ASSERT_FALSE(app().isVisible());
    // Kept to show that the late tick only ends the animation and does not push the hidden window
    // further out.
    const int left = app().x();
    rig.clock.advance(400 + 10000 - rig.clock.elapsedMs()); // 10 s after the show

    EXPECT_TRUE(running("TimerHideAnim"));
    rig.clock.advance(10);
    EXPECT_FALSE(running("TimerHideAnim"));
    EXPECT_FALSE(app().isVisible());
    EXPECT_EQ(app().x(), left);
}

} // namespace
} // namespace hosttest
