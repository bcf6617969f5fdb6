/*
 * Checks the filter that tells single tray clicks from double ones: a press is held back for the
 * desktop's double-click time and dropped if a second one comes meanwhile.
 */
#include "host/TrayClickFilter.h"
#include "FakeDesktop.h"
#include "platform/VirtualClock.h"

#include <gtest/gtest.h>

namespace {

class TrayClickFilterTest : public testing::Test {
protected:
    TrayClickFilterTest()
    {
        QObject::connect(&filter, &host::TrayClickFilter::singleClick, [this] { ++singles; });
    }
    // Clock and desktop come before the filter, which is built from them.
    platform::VirtualClock clock;
    testsupport::FakeDesktop desktop;
    host::TrayClickFilter filter {clock, desktop};
    int singles = 0;
};

TEST_F(TrayClickFilterTest, ASingleClickCountsOnceTheDoubleClickTimeHasPassed)
{
    // The filter already exists here, so it has to read the time at the press.
    desktop.doubleClickMs = 500;
    filter.press();
    clock.advance(499);
    EXPECT_EQ(singles, 0);
    clock.advance(1);
    EXPECT_EQ(singles, 1);
    clock.advance(5000);
    EXPECT_EQ(singles, 1);
}

TEST_F(TrayClickFilterTest, ADoubleClickCountsAsNothing)
{
    // Two presses within the double-click time.
    filter.press();
    clock.advance(200);
    // Cancels the first press and starts no wait of its own, or one click would still be counted.
    filter.press();
    clock.advance(5000);
    EXPECT_EQ(singles, 0);

    // A press the tray itself reports as the second half of a double click.
    filter.press();
    clock.advance(100);
    filter.doubleClick();
    clock.advance(5000);
    EXPECT_EQ(singles, 0);
}

TEST_F(TrayClickFilterTest, ClicksFurtherApartCountEach)
{
    filter.press();
    clock.advance(400);
    filter.press();
    clock.advance(400);
    EXPECT_EQ(singles, 2);
}

} // namespace
