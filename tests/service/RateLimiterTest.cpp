/*
 * Bursts of tries at chosen instants check how many calls the limiter grants; the times are passed
 * in, so no test waits.
 */
#include "service/RateLimiter.h"

#include <gtest/gtest.h>

using service::RateLimiter;

namespace {

const QDateTime kStart(QDate(2026, 12, 16), QTime(12, 0), Qt::UTC);

int acquired(RateLimiter &limiter, const QDateTime &at, int tries)
{
    int granted = 0;
    for (int i = 0; i < tries; ++i)
        granted += limiter.tryAcquire(at) ? 1 : 0;
    return granted;
}

} // namespace

TEST(RateLimiter, SlidingWindowsOfMinuteHourAndDay)
{
    RateLimiter limiter({3, 5, 7});
    EXPECT_EQ(acquired(limiter, kStart, 10), 3);
    EXPECT_EQ(acquired(limiter, kStart.addSecs(59), 10), 0) << "still the same minute";
    EXPECT_EQ(acquired(limiter, kStart.addSecs(60), 10), 2) << "the hour allows 5";
    // Five of the day's seven grants are used, so two are left although the minute alone would
    // allow three.
    EXPECT_EQ(acquired(limiter, kStart.addSecs(3600), 10), 2) << "the day allows 7";
    EXPECT_EQ(acquired(limiter, kStart.addSecs(23 * 3600), 10), 0);
    // The first three grants are now a day old and free their places; the other four still count,
    // so 7 - 4 = 3.
    EXPECT_EQ(acquired(limiter, kStart.addDays(1), 10), 3);
}

TEST(RateLimiter, ClockSetBackGrantsNothingExtra)
{
    RateLimiter limiter({2, 100, 100});
    EXPECT_EQ(acquired(limiter, kStart, 2), 2);
    EXPECT_EQ(acquired(limiter, kStart.addSecs(-3600), 5), 0);
}

TEST(RateLimiter, PauseStopsCallsUntilItEnds)
{
    RateLimiter limiter;
    limiter.pauseUntil(kStart.addSecs(60));
    EXPECT_FALSE(limiter.tryAcquire(kStart.addSecs(59)));
    EXPECT_TRUE(limiter.tryAcquire(kStart.addSecs(60)));
}
