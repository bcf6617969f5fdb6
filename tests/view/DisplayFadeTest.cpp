/*
 * Drives weather panels through fades on a virtual clock and compares their opacity with a
 * ten-step table, tick by tick. DisplayTest supplies the clock and a stage that is already on
 * screen; its ticks() advances by the time left to the next frame, so each step lands on a frame.
 * The other tests tie the frame clock to the animations: it ticks while something moves and the
 * stage is on screen, and leaves no timer behind otherwise.
 */
#include "DisplayFixture.h"
#include "view/display/Fade.h"
#include "view/display/Spinner.h"
#include "view/weather/PanelBig.h"
#include "view/weather/PanelSmall.h"
#include "view/weather/RefreshButton.h"

namespace {

// Opacity after each tick, with t = tick / 10: 2t² up to the middle, then 1 - 2(1 - t)². Tick 3
// gives 2 * 0.09 = 0.18, tick 6 gives 1 - 2 * 0.16 = 0.68.
const double kFadeIn[] = {0.02, 0.08, 0.18, 0.32, 0.50, 0.68, 0.82, 0.92, 0.98, 1.00};

class DisplayFade : public DisplayTest { };

TEST_F(DisplayFade, ShowTakesTenTicksOnTheQuadraticCurve)
{
    for (weather::Panel *panel : {static_cast<weather::Panel *>(&stage.panelBig()),
             static_cast<weather::Panel *>(&stage.smallPanel(3))}) {
        SCOPED_TRACE(panel->objectName().toStdString());
        panel->show();
        EXPECT_EQ(panel->opacity(), 0.0);
        for (double expected : kFadeIn) {
            ticks(1);
            EXPECT_NEAR(panel->opacity(), expected, 1e-9);
        }
        ticks(5);
        EXPECT_EQ(panel->opacity(), 1.0);
    }
    EXPECT_FALSE(stage.frames().isTicking());
}

TEST_F(DisplayFade, HideRunsTheCurveBackwards)
{
    auto &panel = stage.smallPanel(1);
    panel.hide();
    EXPECT_EQ(panel.opacity(), 1.0);
    for (double expected : kFadeIn) {
        ticks(1);
        EXPECT_NEAR(panel.opacity(), 1 - expected, 1e-9);
    }
}

TEST_F(DisplayFade, ThirtyOneTicksASecond)
{
    auto &panel = stage.panelBig();
    const qint64 start = clock.elapsedMs();
    panel.show();
    // The integer division cuts 161.3 ms to 161, just short of the fifth tick, so 1 ms is added to
    // pass it.
    clock.advance(1000 * 5 / 31 + 1);
    EXPECT_NEAR(panel.opacity(), 0.5, 0.02); // five ticks have passed
    while (panel.opacity() < 1)
        ticks(1);
    EXPECT_NEAR(clock.elapsedMs() - start, 1000 * 10 / 31.0, 33);
}

TEST_F(DisplayFade, ANewShowRestartsAndTwoRepliesWithinAThirdOfASecondEndOpaque)
{
    auto &panel = stage.smallPanel(2);
    panel.show();
    ticks(6);
    EXPECT_NEAR(panel.opacity(), 0.68, 1e-9);
    panel.show(); // the second reply, about 0.2 s after the first
    EXPECT_EQ(panel.opacity(), 0.0);
    ticks(1);
    EXPECT_NEAR(panel.opacity(), 0.02, 1e-9);
    // Nine ticks of the restarted fade remain, about 290 ms, so this runs past its end.
    clock.advance(320);
    EXPECT_EQ(panel.opacity(), 1.0);
}

TEST_F(DisplayFade, AHiddenViewWakesNothingAndCatchesUpWhenShown)
{
    auto &panel = stage.panelBig();
    stage.refresh().startAnim();
    EXPECT_TRUE(stage.frames().isTicking());

    stage.frames().setOnScreen(false);
    EXPECT_FALSE(stage.frames().isTicking());
    EXPECT_EQ(clock.activeTimerCount(), 0);
    panel.show();
    EXPECT_EQ(clock.activeTimerCount(), 0);
    clock.advance(10000);
    EXPECT_EQ(panel.opacity(), 0.0); // nobody drew a frame meanwhile

    stage.frames().setOnScreen(true);
    // The fade counts the time spent off screen: 310 ticks went by and it needs ten, so it ends at
    // once instead of playing late.
    EXPECT_EQ(panel.opacity(), 1.0);
    // The arrows stand where 10 s of turning put them: 310 ticks on from frame 1.
    const auto *arrows = find<display::Spinner>(QStringLiteral("refresh/loading"));
    EXPECT_EQ(arrows->currentFrame(), 310 % 30 + 1);
    EXPECT_TRUE(stage.frames().isTicking()); // the arrows still turn
    stage.refresh().stopAnim();
    EXPECT_FALSE(stage.frames().isTicking());
}

TEST_F(DisplayFade, TheFrameClockRunsOnlyWhileSomethingAnimates)
{
    EXPECT_FALSE(stage.frames().isTicking());
    stage.smallPanel(4).show();
    EXPECT_TRUE(stage.frames().isTicking());
    ticks(display::Fade::FRAMES);
    EXPECT_FALSE(stage.frames().isTicking());
    EXPECT_EQ(clock.activeTimerCount(), 0);
}

TEST_F(DisplayFade, FramesDoNotRunBackwardsWhenTheWallClockIsPutBack)
{
    auto &panel = stage.smallPanel(1);
    panel.show();
    ticks(3);
    // Only the time of day jumps; the fade must go on from tick 3 (0.18) to tick 4 (0.32).
    clock.setNow(clock.now().addSecs(-3600));
    ticks(1);
    EXPECT_NEAR(panel.opacity(), 0.32, 1e-9);
    ticks(6);
    EXPECT_EQ(panel.opacity(), 1.0);
}

} // namespace
