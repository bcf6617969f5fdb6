/*
 * Takes one UpstreamHealth through a failing period, a dropped probe, a recovery and a new
 * failure, handing it the time in milliseconds at each call so that no clock is needed.
 */
#include "service/UpstreamHealth.h"

#include <gtest/gtest.h>

#include <vector>

TEST(UpstreamHealth, AFailingSourceIsProbedOncePerPauseUpToFiveMinutes)
{
    constexpr qint64 kMinuteMs = 60'000;
    service::UpstreamHealth health;
    EXPECT_TRUE(health.mayCall(0));
    EXPECT_TRUE(health.mayCall(0)) << "calls go out freely while it answers";
    EXPECT_TRUE(health.failed(0)) << "a failing period starts";

    std::vector<qint64> probeMinutes;
    // The pauses grow 1, 2, 4 and then stay at 5 minutes: probes at 1, 1+2=3, 3+4=7, 7+5=12, and
    // so on to 27.
    for (qint64 minute = 0; minute <= 30; ++minute) {
        if (!health.mayCall(minute * kMinuteMs))
            continue;
        EXPECT_FALSE(health.mayCall(minute * kMinuteMs)) << "one probe at a time";
        probeMinutes.push_back(minute);
        EXPECT_FALSE(health.failed(minute * kMinuteMs)) << "the same failing period";
    }
    EXPECT_EQ(probeMinutes, (std::vector<qint64> {1, 3, 7, 12, 17, 22, 27}));

    // Five minutes after the probe at 27.
    ASSERT_TRUE(health.mayCall(32 * kMinuteMs));
    health.probeDropped();
    EXPECT_TRUE(health.mayCall(32 * kMinuteMs)) << "a probe that never went out is not lost";
    EXPECT_TRUE(health.answered()) << "the answer ends the failing period";
    EXPECT_FALSE(health.failing());
    EXPECT_TRUE(health.mayCall(32 * kMinuteMs));
    EXPECT_TRUE(health.failed(33 * kMinuteMs));
    EXPECT_FALSE(health.mayCall(33 * kMinuteMs + kMinuteMs - 1)) << "the pause starts anew";
    EXPECT_TRUE(health.mayCall(34 * kMinuteMs));
}
