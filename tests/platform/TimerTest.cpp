/*
 * Timers are tested here entirely in simulated time: nothing happens until a test calls advance on
 * a VirtualClock, which then runs the callbacks that fall due. The table cases each build a Timer,
 * let some time pass, apply one change and compare the times of its timeout signals with a list. A
 * separate test tells being enabled from running. The last three tests drive the clock directly,
 * through the sources from createTimer, and pin down firing order, callbacks that change their own
 * source, and jumps of the wall clock.
 */
#include "platform/Timer.h"
#include "platform/VirtualClock.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// One scenario: the timer is built with interval and enabled, and change runs once, after
// changeAtMs of simulated time. The expected ticks are counted from the clock's start, not from
// the change.
struct TimerCase {
    const char *name;
    int interval;
    bool enabled;
    int changeAtMs;                          // when `change` runs
    std::function<void(platform::Timer &)> change;
    std::vector<std::int64_t> expectedTicks; // within the first 3000 ms
};

// GoogleTest finds this by argument lookup and prints the case's name on a failure.
void PrintTo(const TimerCase &c, std::ostream *out)
{
    *out << c.name;
}

class TimerRules : public testing::TestWithParam<TimerCase> {};

TEST_P(TimerRules, TicksWhereTheToolkitWould)
{
    const TimerCase &c = GetParam();
    platform::VirtualClock clock;
    platform::Timer timer(clock, c.interval, c.enabled);
    std::vector<std::int64_t> ticks;
    // The clock is read inside the signal, so each entry is the moment of that tick and not the
    // end of the whole advance.
    QObject::connect(&timer, &platform::Timer::timeout, [&] { ticks.push_back(clock.elapsedMs()); });

    clock.advance(c.changeAtMs);
    // A nullptr in the table makes an empty std::function, and calling one would throw.
    if (c.change)
        c.change(timer);
    // The two advances add up to 3000 ms, and a tick due exactly at 3000 counts. With the interval
    // set to 900 at 600 ms, ticks come at 600 + 900 = 1500 and at 2400; the next, at 3300, lies
    // outside.
    clock.advance(3000 - c.changeAtMs);

    EXPECT_EQ(ticks, c.expectedTicks);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimerRules,
    testing::Values(
        TimerCase{"Repeats", 1000, true, 0, nullptr, {1000, 2000, 3000}},
        TimerCase{"StoppedNeverTicks", 1000, false, 0, nullptr, {}},
        TimerCase{"EnablingARunningTimerKeepsItsCountdown", 1000, true, 600,
                  [](platform::Timer &timer) { timer.setEnabled(true); }, {1000, 2000, 3000}},
        TimerCase{"SameIntervalKeepsTheCountdown", 1000, true, 600,
                  [](platform::Timer &timer) { timer.setInterval(1000); }, {1000, 2000, 3000}},
        TimerCase{"NewIntervalRestartsTheCountdown", 1000, true, 600,
                  [](platform::Timer &timer) { timer.setInterval(900); },
                  {1500, 2400}},
        TimerCase{"ZeroIntervalNeverTicks", 1000, true, 600,
                  [](platform::Timer &timer) { timer.setInterval(0); }, {}},
        TimerCase{"EnablingStartsAFreshCountdown", 1000, false, 600,
                  [](platform::Timer &timer) { timer.setEnabled(true); }, {1600, 2600}},
        TimerCase{"DisablingStops", 1000, true, 1500,
                  [](platform::Timer &timer) { timer.setEnabled(false); }, {1000}}),
    [](const testing::TestParamInfo<TimerCase> &param) { return param.param.name; });

TEST(Timer, ZeroIntervalKeepsEnabledAndResumesWithAnInterval)
{
    platform::VirtualClock clock;
    platform::Timer timer(clock, 0, true);
    EXPECT_TRUE(timer.isEnabled());
    EXPECT_FALSE(timer.isRunning());
    timer.setInterval(500);
    EXPECT_TRUE(timer.isRunning());
}

TEST(VirtualClock, FiresCountdownsInDeadlineOrderAtTheirOwnTime)
{
    platform::VirtualClock clock(QDateTime(QDate(2026, 1, 5), QTime(23, 59, 59)));
    std::vector<std::pair<int, QDateTime>> fired;
    // The later deadline is created and started first, so firing in order of creation would fail
    // the test.
    auto late = clock.createTimer([&] { fired.push_back({2, clock.now()}); });
    auto early = clock.createTimer([&] { fired.push_back({1, clock.now()}); });
    late->start(2000, false);
    early->start(500, false);

    clock.advance(5000);

    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[0].first, 1);
    EXPECT_EQ(fired[0].second, QDateTime(QDate(2026, 1, 5), QTime(23, 59, 59, 500)));
    // 23:59:59 plus 2000 ms crosses midnight, so the callback must see the next day's date
    // although the advance goes on to 5000 ms.
    EXPECT_EQ(fired[1].second, QDateTime(QDate(2026, 1, 6), QTime(0, 0, 1)));
    EXPECT_FALSE(late->isActive());
}

TEST(VirtualClock, CallbackMayDestroyOrRestartItsOwnSource)
{
    platform::VirtualClock clock;
    int restarts = 0;
    std::unique_ptr<platform::TimerSource> source;
    // The callback reaches source by reference, because source is assigned only after the lambda
    // exists. The third call destroys the source whose callback is still running, so the clock
    // must not use that source once the callback returns.
    source = clock.createTimer([&] {
        if (++restarts < 3)
            source->start(100, false);
        else
            source.reset();
    });
    source->start(100, false);
    // One advance must also serve countdowns started during it: the callback runs at 100, 200 and
    // 300 ms.
    clock.advance(1000);
    EXPECT_EQ(restarts, 3);
    EXPECT_EQ(clock.activeTimerCount(), 0);
}

TEST(VirtualClock, SetNowMovesWallClockWithoutFiringCountdowns)
{
    platform::VirtualClock clock;
    int fired = 0;
    auto source = clock.createTimer([&] { ++fired; });
    source->start(1000, false);
    clock.setNow(QDateTime(QDate(2030, 3, 1), QTime(4, 0)));
    EXPECT_EQ(clock.now(), QDateTime(QDate(2030, 3, 1), QTime(4, 0)));
    EXPECT_EQ(fired, 0);
    // The jump of the wall clock used up none of the countdown, so the full 1000 ms are still
    // needed.
    clock.advance(1000);
    EXPECT_EQ(fired, 1);
}

} // namespace
