#include "HostRig.h"

#include <gtest/gtest.h>

namespace hosttest {
namespace {

constexpr int kMinute = 60000;

// The host on a desktop that lacks a tray, or gets one late.
class TAppDesktop : public testing::Test {
protected:
    TAppDesktop()
    {
        rig.set("city", 27612);
        rig.set("update", 1);
        rig.set("window", 1);
    }
    host::TApp &app() { return rig.app(); }
    // Advances to `ms` after start-up, noting whether the window slid in.
    bool slidInBy(int ms)
    {
        bool slid = false;
        while (rig.clock.elapsedMs() < ms) {
            rig.clock.advance(10);
            slid = slid || rig.timer("TimerShowAnim")->isEnabled();
        }
        return slid;
    }

    HostRig rig;
};

TEST_F(TAppDesktop, WithoutATrayTheWindowShowsAfterHalfAMinuteAndThenOnSchedule)
{
    rig.tray.trayAvailable = false;
    rig.start();
    rig.viewCalls(QStringLiteral("weather"), {QStringLiteral("|sun|,|+5°|,|Ясно|")});

    EXPECT_FALSE(slidInBy(30000 - 10)) << "the program waits for a tray first";
    EXPECT_TRUE(slidInBy(30000 + 10));
    rig.finishSlides();
    EXPECT_EQ(app().x(), app().ShownLeft());

    // The small mode's balloon has no tray to stand at: the window stands in.
    EXPECT_TRUE(slidInBy(kMinute + 10));
    EXPECT_TRUE(rig.tray.balloons.isEmpty());

    // A tray appears; once the program has looked again, the mode is the user's.
    rig.tray.trayAvailable = true;
    slidInBy(30000 + kMinute + 10);
    EXPECT_FALSE(slidInBy(2 * kMinute + 10));
    EXPECT_EQ(rig.tray.balloons.size(), 1);
}

TEST_F(TAppDesktop, WithATrayNothingStandsIn)
{
    rig.start();
    EXPECT_FALSE(slidInBy(kMinute - 10));
    EXPECT_FALSE(app().isVisible());
}

TEST_F(TAppDesktop, OnlyAShowTheUserAskedForMayTakeTheKeyboard)
{
    rig.set("window", 0);
    rig.start();
    rig.clock.advance(kMinute);
    ASSERT_TRUE(app().isVisible());
    EXPECT_TRUE(app().testAttribute(Qt::WA_ShowWithoutActivating)) << "scheduled show";
    rig.finishSlides();
    rig.click();
    rig.finishSlides();
    ASSERT_FALSE(app().isVisible());

    rig.click();
    EXPECT_TRUE(app().isVisible());
    EXPECT_FALSE(app().testAttribute(Qt::WA_ShowWithoutActivating)) << "tray click";
}

} // namespace
} // namespace hosttest
