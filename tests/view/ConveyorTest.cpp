/*
 * Runs a queue of timed tasks on a virtual clock and checks when each task is called, when
 * completion is signalled and what state the queue reports meanwhile. In the timeline cases a
 * script fills and drives the conveyor from 0 ms, while tasks and the completion signal append
 * stamped lines to one shared event list. The test then lets more time pass and compares the whole
 * list, so a wrong order, a wrong time and a stray event all fail alike. The plain tests below the
 * table cover the queue length, the paused state, the last result, and the caller and arguments a
 * task's function is given.
 */
#include "view/com/quellmar/manager/Conveyor.h"
#include "platform/VirtualClock.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using com::quellmar::manager::Conveyor;
using com::quellmar::manager::Task;

namespace {

// A conveyor on a virtual clock that notes every call and every "completed"
// as "<ms> <what>".
struct Harness {
    Harness()
    {
        // Connected before any script runs, because an empty queue completes inside play() itself.
        // The lambda holds this harness by address, so a Harness has to stay where it was built.
        QObject::connect(&conv, &Conveyor::completed,
                         [this] { note(QStringLiteral("completed")); });
    }
    void note(const QString &what)
    {
        events << QStringLiteral("%1 %2").arg(clock.elapsedMs()).arg(what);
    }
    // A task that notes its name, runs `body` and returns `result`.
    std::unique_ptr<Task> task(const QString &name, int time, std::function<void()> body = {},
                               QVariant result = {})
    {
        // The function keeps the harness by address but its own copies of the name, body and
        // result, so the task may run long after the call that made it, as long as the harness
        // lives.
        return std::make_unique<Task>(
                [this, name, body, result](QObject *, const QVariantList &) {
                    // The name goes in before the body runs, so a body that throws still leaves
                    // its line in the list.
                    note(name);
                    // The default body is an empty std::function, and calling that would throw
                    // std::bad_function_call.
                    if (body)
                        body();
                    return result;
                },
                time);
    }
    void add(const QString &name, int time, std::function<void()> body = {})
    {
        // Tasks made this way return an invalid QVariant; a test that cares about results calls
        // task() and hands it to the conveyor itself.
        conv.add(task(name, time, std::move(body)));
    }

    // The clock has to stand before the conveyor: members are built in this order and conv is
    // built from clock. Destruction runs in reverse, so the clock is still there while the
    // conveyor goes.
    platform::VirtualClock clock;
    Conveyor conv{clock};
    QStringList events;
};

struct ConveyorCase {
    // Also becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char *name;
    std::function<void(Harness &)> script; // runs from 0 ms; the test then lets 2 s pass
    std::vector<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup, which is why it shares the namespace of
// ConveyorCase. Without it a failure would print the parameter as raw bytes.
void PrintTo(const ConveyorCase &testCase, std::ostream *out)
{
    *out << testCase.name;
}

class ConveyorTimeline : public testing::TestWithParam<ConveyorCase> {};

TEST_P(ConveyorTimeline, CallsAndCompletesOnTime)
{
    Harness h;
    GetParam().script(h);
    // Longer than any pause still outstanding when a script ends, so the rest of the queue runs
    // out and any surplus event has time to show up.
    h.clock.advance(2000);
    std::vector<std::string> events;
    for (const QString &event : h.events)
        events.push_back(event.toStdString());
    EXPECT_EQ(events, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
        Cases, ConveyorTimeline,
        testing::Values(ConveyorCase{"EmptyQueueCompletesWithinPlay",
                                     [](Harness &h) {
                                         // With nothing queued, completion is signalled before
                                         // play() returns, hence "completed" ahead of "returned"
                                         // at the same millisecond.
                                         h.conv.play();
                                         h.note(QStringLiteral("returned"));
                                     },
                                     {"0 completed", "0 returned"}},
                        ConveyorCase{"EachCallIsFollowedByItsPause",
                                     [](Harness &h) {
                                         // A task's time is the pause after its call. The first
                                         // call happens inside play() at 0, b follows at 100, and
                                         // completion waits for b's own pause to end at 200.
                                         h.add(QStringLiteral("a"), 100);
                                         h.add(QStringLiteral("b"), 100);
                                         h.conv.play();
                                         h.note(QStringLiteral("returned"));
                                     },
                                     {"0 a", "0 returned", "100 b", "200 completed"}},
                        ConveyorCase{"ZeroTimeTaskRunsBackToBack",
                                     [](Harness &h) {
                                         // A time of 0 leaves no gap: a and b are both called at 0
                                         // ms, and b's 50 ms alone delay the completion.
                                         h.add(QStringLiteral("a"), 0);
                                         h.add(QStringLiteral("b"), 50);
                                         h.conv.play();
                                     },
                                     {"0 a", "0 b", "50 completed"}},
                        ConveyorCase{"PlayWhileRunningIsIgnored",
                                     [](Harness &h) {
                                         h.add(QStringLiteral("a"), 100);
                                         h.conv.play();
                                         // b arrives while a's pause is counting, so the second
                                         // play() must neither call b at once nor restart the
                                         // pause; b still comes at 100.
                                         h.add(QStringLiteral("b"), 100);
                                         h.conv.play();
                                     },
                                     {"0 a", "100 b", "200 completed"}},
                        ConveyorCase{"ClearDropsThePendingPauseAndTheQueue",
                                     [](Harness &h) {
                                         h.add(QStringLiteral("a"), 100);
                                         h.add(QStringLiteral("b"), 100);
                                         h.conv.play();
                                         // Half of a's pause is left when clear() comes. Both that
                                         // remainder and b are dropped, so the new play() calls c
                                         // at 50 straight away, then d at 150, and completes at
                                         // 250.
                                         h.clock.advance(50);
                                         h.conv.clear();
                                         h.add(QStringLiteral("c"), 100);
                                         h.add(QStringLiteral("d"), 100);
                                         h.conv.play();
                                     },
                                     {"0 a", "50 c", "150 d", "250 completed"}},
                        ConveyorCase{"WaitIsAPauseOfItsOwn",
                                     [](Harness &h) {
                                         // wait() takes a place in the queue like a task: its 100
                                         // ms pass before a is called, and a, having no pause,
                                         // completes in the same millisecond.
                                         h.conv.wait(100);
                                         h.add(QStringLiteral("a"), 0);
                                         h.conv.play();
                                     },
                                     {"100 a", "100 completed"}},
                        ConveyorCase{"TasksAddedFromATaskRunAfterThoseQueued",
                                     [](Harness &h) {
                                         // b is already queued when a's body adds c, so c goes
                                         // behind it. The nested play() changes nothing, since the
                                         // conveyor is in the middle of a run.
                                         h.add(QStringLiteral("a"), 100, [&h] {
                                             h.add(QStringLiteral("c"), 100);
                                             h.conv.play();
                                         });
                                         h.add(QStringLiteral("b"), 100);
                                         h.conv.play();
                                     },
                                     {"0 a", "100 b", "200 c", "300 completed"}},
                        ConveyorCase{"PlayResumesAPausedConveyorWithAFullPause",
                                     [](Harness &h) {
                                         h.add(QStringLiteral("a"), 100);
                                         h.add(QStringLiteral("b"), 100);
                                         h.conv.play();
                                         // At 40 ms the pause has 60 ms left, but resuming does
                                         // not use that remainder: play() at 540 starts the whole
                                         // 100 ms again, giving 640 for b rather than 600.
                                         h.clock.advance(40);
                                         h.conv.pause();
                                         h.clock.advance(500);
                                         h.conv.play();
                                     },
                                     {"0 a", "640 b", "740 completed"}},
                        ConveyorCase{"PauseFromATaskLeavesItsPauseToStartAfterTheCall",
                                     [](Harness &h) {
                                         // pause() here comes while a is still being called,
                                         // before its pause has begun, so it has nothing to stop.
                                         // The run goes on and completes at 200; play() at 300
                                         // meets an empty queue and completes once more.
                                         h.add(QStringLiteral("a"), 100, [&h] { h.conv.pause(); });
                                         h.add(QStringLiteral("b"), 100);
                                         h.conv.play();
                                         h.clock.advance(300);
                                         h.conv.play();
                                     },
                                     // Nothing held it: the later play finds it idle.
                                     {"0 a", "100 b", "200 completed", "300 completed"}},
                        ConveyorCase{"AThrowingTaskIsSkippedAndItsPauseFollows",
                                     [](Harness &h) {
                                         // One body throws a standard exception and the other a
                                         // plain int, so the conveyor has to catch any type. Each
                                         // failed task keeps its 100 ms pause, and c comes at 200.
                                         h.add(QStringLiteral("a"), 100,
                                               [] { throw std::runtime_error("bad"); });
                                         h.add(QStringLiteral("b"), 100, [] { throw 42; });
                                         h.add(QStringLiteral("c"), 100);
                                         h.conv.play();
                                     },
                                     {"0 a", "100 b", "200 c", "300 completed"}},
                        ConveyorCase{"ClearFromATaskLeavesItIdleAtOnce",
                                     [](Harness &h) {
                                         // Clearing from inside the call drops b and also keeps
                                         // a's own pause from starting. No completion is signalled
                                         // for the cut run, and play() at 500 calls c immediately.
                                         h.add(QStringLiteral("a"), 100, [&h] { h.conv.clear(); });
                                         h.add(QStringLiteral("b"), 100);
                                         h.conv.play();
                                         h.clock.advance(500);
                                         h.add(QStringLiteral("c"), 100);
                                         h.conv.play();
                                     },
                                     {"0 a", "500 c", "600 completed"}}),
        [](const auto &test) { return test.param.name; });

TEST(Conveyor, StatesAndLengthAsTheQueueRuns)
{
    Harness h;
    // Both variables start at values the checks below reject, so a body that never ran cannot pass
    // for a correct reading.
    bool pausedDuringCall = false;
    std::size_t lengthDuringCall = 99;
    h.add(QStringLiteral("a"), 100, [&] {
        pausedDuringCall = h.conv.paused();
        lengthDuringCall = h.conv.length();
    });
    h.add(QStringLiteral("b"), 100);
    EXPECT_EQ(h.conv.length(), 2u);
    EXPECT_FALSE(h.conv.paused());

    h.conv.play();
    // paused() is true inside a call, false while the following pause counts down, and true again
    // once pause() has halted the countdown.
    EXPECT_TRUE(pausedDuringCall);
    // A task has left the queue by the time it is called, so a sees b alone.
    EXPECT_EQ(lengthDuringCall, 1u);
    EXPECT_FALSE(h.conv.paused()); // the pause counts down
    h.conv.pause();
    EXPECT_TRUE(h.conv.paused());
    h.conv.clear();
    EXPECT_FALSE(h.conv.paused());
    EXPECT_EQ(h.conv.length(), 0u);
    // Clearing also has to release the timer of the halted pause, not merely forget the tasks.
    EXPECT_EQ(h.clock.activeTimerCount(), 0);
}

TEST(Conveyor, LastResultIsThatOfTheLastTaskWithAPause)
{
    Harness h;
    EXPECT_FALSE(h.conv.lastResult().isValid());
    // The results 1, 2 and 3 tell the tasks apart. Only a has a positive time; 0 and -5 both mean
    // no pause, so b and c run back to back at 100 ms without replacing the stored 1.
    h.conv.add(h.task(QStringLiteral("a"), 100, {}, 1));
    h.conv.add(h.task(QStringLiteral("b"), 0, {}, 2));
    h.conv.add(h.task(QStringLiteral("c"), -5, {}, 3));
    h.conv.play();
    h.clock.advance(100);
    EXPECT_EQ(h.conv.lastResult(), QVariant(1));

    h.conv.wait(10);
    // The wait has a pause, so its invalid result replaces the 1 as soon as play() reaches it,
    // before its 10 ms have passed.
    h.conv.play();
    EXPECT_FALSE(h.conv.lastResult().isValid()); // a wait's empty result
}

TEST(Task, ParametersAndCaller)
{
    platform::VirtualClock clock;
    Conveyor conv(clock);
    QList<QVariantList> arguments;
    QList<QObject *> callers;
    const auto record = [&](QObject *caller, const QVariantList &args) {
        callers << caller;
        arguments << args;
        return QVariant();
    };
    QObject owner;
    // The parameter may be one value or a list. A single value is wrapped, so params() gives a
    // list of one element.
    auto single = std::make_unique<Task>(record, 0, QStringLiteral("one"), &owner);
    auto list = std::make_unique<Task>(record, 0, QVariantList{1, 2, 3});
    auto none = std::make_unique<Task>(record, 0);
    const QObject *const listTask = list.get(); // compared by address only
    // A task made without parameters has no list at all, yet its function is still called with an
    // empty one, as the last argument check shows.
    EXPECT_FALSE(none->params().has_value());
    EXPECT_EQ(single->params(), QVariantList{QStringLiteral("one")});
    conv.add(std::move(single));
    conv.add(std::move(list));
    conv.add(std::move(none));
    // All three times are 0, so every call is made within play() and the clock need not move.
    conv.play();

    // Stops the test here on a wrong count, because the lines below index both lists.
    ASSERT_EQ(arguments.size(), 3);
    EXPECT_EQ(arguments[0], QVariantList{QStringLiteral("one")});
    EXPECT_EQ(arguments[1], (QVariantList{1, 2, 3}));
    EXPECT_TRUE(arguments[2].isEmpty());
    EXPECT_EQ(callers[0], &owner);
    EXPECT_EQ(callers[1], listTask); // without a caller: the task itself
}

} // namespace
