#include "HostRig.h"
#include "TextHelpers.h"

#include <gtest/gtest.h>

namespace hosttest {
namespace {

constexpr int kMinute = 60000;

class TAppWake : public testing::Test {
protected:
    TAppWake()
    {
        rig.set("city", 27612);
        rig.set("window", 2);
        rig.start();
    }
    // How many fresh forecasts the view was asked for.
    int refreshes() const { return rig.view.refreshes; }
    qsizetype appInits() const { return rig.view.appInits.size(); }

    HostRig rig;
};

TEST_F(TAppWake, AResumeAsksForAForecastWithinSecondsAndRestartsTheUpdateTimer)
{
    ASSERT_EQ(appInits(), 1) << "the start-up's first appInit";
    rig.clock.advance(9 * kMinute);
    emit rig.wake.resumed();
    rig.clock.advance(1999);
    EXPECT_EQ(refreshes(), 0);
    rig.clock.advance(1);
    EXPECT_EQ(refreshes(), 1) << "2 s after the resume, as the refresh control asks";

    // The update timer counts its 10 minutes from the fresh forecast.
    rig.clock.advance(kMinute);
    EXPECT_EQ(appInits(), 1) << "no restart where the old countdown would have ended";
    rig.clock.advance(9 * kMinute - 1);
    EXPECT_EQ(appInits(), 1);
    rig.clock.advance(1);
    EXPECT_EQ(appInits(), 2);
}

TEST_F(TAppWake, SignalsThatComeTogetherGiveOneForecast)
{
    emit rig.wake.resumed();
    rig.clock.advance(500);
    emit rig.wake.networkReachable();
    emit rig.wake.resumed();
    rig.clock.advance(1500);
    EXPECT_EQ(refreshes(), 1);
    rig.clock.advance(kMinute);
    EXPECT_EQ(refreshes(), 1);

    // A network that returns later is a fresh occasion.
    emit rig.wake.networkReachable();
    rig.clock.advance(2000);
    EXPECT_EQ(refreshes(), 2);
}

} // namespace
} // namespace hosttest
