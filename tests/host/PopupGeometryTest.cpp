/*
 * Checks where the popup stands, where it is parked out of sight to the right, and the steps of
 * the slide between the two. PopupGeometry gets the work area, the screen and the window size. The
 * step functions take the present left edge and return the next one, or no value when the slide is
 * over.
 */
#include "host/PopupGeometry.h"

#include <gtest/gtest.h>

namespace {

using host::PopupGeometry;

const QSize kWindow(468, 407);
const QRect kScreen(0, 0, 1920, 1080);

struct PanelCase {
    const char *panel;
    QRect workArea;
    int shownLeft;
    int shownTop;
    int parkedLeft;
};

TEST(PopupGeometry, StandsAtTheVisibleCornerWhereverThePanelIs)
{
    // Screen 1920 x 1080 with a panel of 40 (bottom, top) or 64 (left) pixels.
    // The window stands on the panel below, never over it.
    const PanelCase cases[] = {
        {"bottom", QRect(0, 0, 1920, 1040), 1452, 633, 1920},
        {"bottom, 6 pixels", QRect(0, 0, 1920, 1074), 1452, 667, 1920},
        {"top", QRect(0, 40, 1920, 1040), 1452, 673, 1920},
        {"left", QRect(64, 0, 1856, 1080), 1452, 673, 1920},
        {"right", QRect(0, 0, 1856, 1080), 1388, 673, 1856},
    };
    // The corner is the work area's right and bottom edge less the window: 1920 - 468 = 1452 and
    // 1040 - 407 = 633 for the bottom panel. A panel on the right moves the right edge to 1856,
    // giving 1388 and a parked position of 1856.
    for (const PanelCase &c : cases) {
        const PopupGeometry geometry(c.workArea, kScreen, kWindow);
        EXPECT_EQ(geometry.shownLeft(), c.shownLeft) << c.panel;
        EXPECT_EQ(geometry.shownTop(), c.shownTop) << c.panel;
        EXPECT_EQ(geometry.parkedLeft(), c.parkedLeft) << c.panel;
    }
}

TEST(PopupGeometry, WithThePanelAtTheBottomMatchesWidthAndHeightTakenAsCoordinates)
{
    const QRect workArea(0, 0, 1920, 1040);
    const PopupGeometry geometry(workArea, kScreen, kWindow);
    // Width and height can stand for the right and bottom edge only because this work area starts
    // at 0, 0. With the panel at the top, 1040 - 407 would give 633 instead of 673.
    EXPECT_EQ(geometry.shownLeft(), workArea.width() - kWindow.width());
    EXPECT_EQ(geometry.shownTop(), workArea.height() - kWindow.height());
    EXPECT_EQ(geometry.parkedLeft(), workArea.width());
}

TEST(PopupGeometry, AScreenLowerThanTheWindowKeepsItsTopEdgeInSight)
{
    const PopupGeometry geometry(QRect(0, 0, 800, 380), QRect(0, 0, 800, 400), kWindow);
    // 380 - 407 would put the top at -27, so it is held at 0 and the lower part of the window is
    // cut off instead.
    EXPECT_EQ(geometry.shownTop(), 0);
}

TEST(PopupGeometry, SlidesFortyPixelsATickAndStopsAtTheEnds)
{
    const PopupGeometry geometry(QRect(0, 0, 1920, 1040), kScreen, kWindow);
    int left = geometry.parkedLeft();
    int ticks = 0;
    while (const auto next = geometry.slideInStep(left)) {
        left = *next;
        ++ticks;
    }
    EXPECT_EQ(ticks, 11); // the twelfth tick lands on the shown position
    // Eleven steps of 40 from 1920 lead to 1480. One more would be 1440, left of the shown 1452,
    // so no value comes back and the loop leaves the window 28 pixels short.
    EXPECT_EQ(left, 1480);
    EXPECT_FALSE(geometry.slideInStep(geometry.shownLeft() + 39));
    // A step that lands exactly on the shown position is still returned; one pixel less to go and
    // the slide counts as over.
    EXPECT_EQ(geometry.slideInStep(geometry.shownLeft() + 40), geometry.shownLeft());

    left = geometry.shownLeft();
    while (const auto next = geometry.slideOutStep(left))
        left = *next;
    // Sliding out runs past the parked position: twelve steps from 1452 lead to 1932. A window
    // exactly at 1920 still takes a step, so the overshoot can reach 40 pixels.
    EXPECT_GT(left, geometry.parkedLeft());
    EXPECT_LE(left, geometry.parkedLeft() + 40);
    EXPECT_EQ(geometry.slideOutStep(geometry.parkedLeft()), geometry.parkedLeft() + 40);
}

} // namespace
