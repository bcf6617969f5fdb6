/*
 * Runs a whole host on a virtual clock and checks what its timers do: the periodic show, the tray
 * refresh, the balloon and the restart of the view. A test stores the settings first and starts
 * the host, then moves the clock and looks at timers, window, tray or recorded view calls.
 * Settings have to be stored before the start because the host reads its show interval and mode
 * there. The later tests open the scripted settings dialog through the tray menu to see which
 * results reach the running timers.
 */
#include "HostRig.h"
#include "TextHelpers.h"
#include "platform/Error.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace hosttest {
namespace {

constexpr int kMinute = 60000;

// A host started with a city and the given settings (nullopt: not stored).
class TimedHost : public HostRig {
public:
    // A value left out stays out of the store, so a case can watch the host's own default instead
    // of a value the test wrote.
    host::TApp &start(std::optional<int> update, std::optional<int> window)
    {
        set("city", 27612);
        if (update)
            set("update", *update);
        if (window)
            set("window", *window);
        return HostRig::start();
    }
    // The minutes (counted from now, within `span`) at which the window slid in.
    QList<int> showMinutes(int span)
    {
        // Each minute is split in two: 20 ms before its end the window of an earlier show must be
        // gone, and at its end a running slide-in means that a show has just begun. A slide-in
        // takes about 120 ms, so it cannot have ended unseen within those 20 ms.
        QList<int> minutes;
        for (int minute = 1; minute <= span; ++minute) {
            clock.advance(kMinute - 20);
            if (app().isVisible())
                ADD_FAILURE() << "still shown before minute " << minute;
            clock.advance(20);
            if (timer("TimerShowAnim")->isEnabled())
                minutes << minute;
        }
        return minutes;
    }
    void sendForecast(const QString &payload) { viewCalls(QStringLiteral("weather"), {payload}); }
    QAction *menuItem(const char *name)
    {
        return tray.menu->findChild<QAction *>(QString::fromLatin1(name));
    }
};

class TAppTimers : public testing::Test {
protected:
    host::TApp &start(std::optional<int> update, std::optional<int> window)
    {
        return rig.start(update, window);
    }
    void sendForecast(const QString &payload) { rig.sendForecast(payload); }
    QAction *menuItem(const char *name) { return rig.menuItem(name); }

    TimedHost rig;
};

TEST_F(TAppTimers, ThePeriodicShowFollowsTheStoredIntervalAndMode)
{
    // An interval that was never stored counts as 10 and is written back as 10, while a stored 0
    // stays 0 and turns the show off. Only window mode 0 slides the window in; a missing mode or
    // mode 2 gives no shows even though the interval is valid.
    const struct {
        const char *name;
        std::optional<int> update;
        std::optional<int> window;
        QList<int> shows;
        int storedUpdate;
    } cases[] = {
        {"update missing", std::nullopt, 0, {10, 20, 30}, 10},
        {"update 1", 1, 0,
            {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
                25, 26, 27, 28, 29, 30},
            1},
        {"update 30", 30, 0, {30}, 30},
        {"update 0", 0, 0, {}, 0},
        {"window missing", 10, std::nullopt, {}, 10},
        {"window 2", 10, 2, {}, 10},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new host for each case, so that neither the clock nor the stored settings carry over
        // to the next.
        TimedHost run;
        run.start(c.update, c.window);
        EXPECT_EQ(run.showMinutes(30), c.shows);
        EXPECT_EQ(run.get("update"), c.storedUpdate);
    }
}

TEST_F(TAppTimers, AHugeIntervalNeverOverflowsTheTimer)
{
    // Minutes whose milliseconds pass the 32-bit range wait as long as a timer can.
    start(35791395, 0);
    // 35791395 minutes are 2,147,483,700,000 ms. Wrapped to 32 bits that would leave 52,000 ms,
    // and the window would turn up within the first minute; the hour without a show below rules
    // that out too.
    EXPECT_EQ(rig.timer("TimerShow")->interval(), std::numeric_limits<int>::max());
    EXPECT_TRUE(rig.showMinutes(60).isEmpty());
}

TEST_F(TAppTimers, TicksWithoutAShowStillRefreshHintAndPicture)
{
    start(10, std::nullopt);
    sendForecast(QStringLiteral("|sun|,|+5°|,|Ясно|"));
    // Overwrites what the forecast has just put into the tray, so that only the tick at minute 10
    // can bring back picture 0 and the hint.
    rig.tray.setPicture(14);
    rig.tray.setHint(QStringLiteral("old"));
    rig.clock.advance(10 * kMinute);
    EXPECT_FALSE(rig.app().isVisible());
    EXPECT_EQ(rig.tray.picture(), 0);
    EXPECT_EQ(rig.tray.hint(), QStringLiteral("Ясно, +5°"));
}

TEST_F(TAppTimers, SmallModeShowsTheBalloonOnceAForecastIsThere)
{
    start(1, 1);
    rig.clock.advance(kMinute);
    EXPECT_TRUE(rig.tray.balloons.isEmpty()) << "no balloon before the first forecast";
    EXPECT_FALSE(rig.app().isVisible());

    // With ", -3°" the summary is 305 characters long, over both limits: the balloon keeps 255 and
    // the hint 127, so the temperature falls off both.
    const QString description(300, u'ю');
    sendForecast(QStringLiteral("|cloud|,|-3°|,|") + description + QStringLiteral("|"));
    rig.clock.advance(kMinute);
    ASSERT_EQ(rig.tray.balloons.size(), 1);
    const auto &balloon = rig.tray.balloons.first();
    EXPECT_EQ(balloon.title, QStringLiteral("Текущий прогноз"));
    EXPECT_EQ(balloon.text, (description + QStringLiteral(", -3°")).left(255));
    EXPECT_EQ(balloon.seconds, 10);
    EXPECT_EQ(rig.tray.hint(), description.left(127));
    EXPECT_FALSE(rig.app().isVisible());
}

TEST_F(TAppTimers, AShowTickWhileShownEndsTheSlideAtOnceAndKeepsTheHideCountdown)
{
    host::TApp &app = start(10, 0);
    rig.clock.advance(10 * kMinute);
    rig.finishSlides();
    rig.clock.advance(5000);
    // The real second tick would come ten minutes later, long after the window has hidden itself,
    // so the timer's handler is called by hand.
    app.TimerShowTimer();
    EXPECT_TRUE(rig.timer("TimerShowAnim")->isEnabled());
    // One 10 ms step is enough: the window already stands at its shown position, so the first tick
    // of the slide ends it.
    rig.clock.advance(10);
    EXPECT_FALSE(rig.timer("TimerShowAnim")->isEnabled());
    EXPECT_EQ(app.x(), app.ShownLeft());
    // The hide countdown started with the first show: 10 s after it, not after the tick.
    rig.clock.advance(10 * kMinute + 10000 - rig.clock.elapsedMs());
    EXPECT_TRUE(rig.timer("TimerHideAnim")->isEnabled());
}

TEST_F(TAppTimers, TheUpdateTimerRestartsTheViewWithTheCityOfThatMoment)
{
    start(10, 0);
    ASSERT_EQ(rig.view.appInits, texts({"27612"}));
    rig.set("city", 524901);
    rig.clock.advance(10 * kMinute);
    // The number is read again at each restart and passed on as it is, -1 included.
    rig.set("city", -1);
    rig.clock.advance(10 * kMinute);
    EXPECT_EQ(rig.view.appInits, texts({"27612", "524901", "-1"}));
}

TEST_F(TAppTimers, AFailedRestartIsReportedAndTheTimerGoesOn)
{
    start(10, 0);
    // Registered after the start, so the first appInit succeeds and only the two timed restarts,
    // at minutes 10 and 20, throw. Two messages prove that the first error did not stop the timer.
    rig.view.external->addCallback(
        QStringLiteral("appInit"), [](const QStringList &) -> std::optional<QString> {
            throw platform::Error(QStringLiteral("view busy"));
        });
    rig.clock.advance(20 * kMinute);
    EXPECT_EQ(rig.messages.errors, texts({"view busy", "view busy"}));
}

TEST_F(TAppTimers, AConfirmedDialogReappliesTheIntervalOnlyWhenItChanged)
{
    // An unchanged interval keeps the countdown that began at the start, so shows stay at 10, 20
    // and 30. A new interval of 30 counts from the confirmation: 4 + 30 = 34. The second appInit
    // comes from the confirmed dialog; a cancelled one, or one saved without a city, adds none.
    const struct {
        const char *name;
        ScriptedDialogs::Step step;
        QList<int> shows;
        int appInits;
    } cases[] = {
        // Confirmed at minute 4.
        {"unchanged", ScriptedDialogs::save(27612, 10), {10, 20, 30}, 2},
        {"changed to 30", ScriptedDialogs::save(27612, 30), {34}, 2},
        {"cancelled",
            [](settings::TSettings &store) {
                // The store does change here, but the dialog reports a cancel, so the running
                // timer has to keep its 10 minutes.
                store.WriteInteger(QStringLiteral("update"), 1);
                return false;
            },
            {10, 20, 30}, 1},
        {"saved without a city", ScriptedDialogs::save(-1, 1), {10, 20, 30}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TimedHost run;
        run.start(10, 0);
        run.dialogs.steps = {c.step};
        run.clock.advance(4 * kMinute);
        run.menuItem("N1")->trigger();
        // Counted before the clock moves on, since the update timer would add restarts of its own.
        EXPECT_EQ(run.view.appInits.size(), c.appInits);
        QList<int> shows;
        // showMinutes counts from the dialog at minute 4: its 6, 16 and 26 are minutes 10, 20 and
        // 30 of the host, and its 30 minutes just reach the expected 34.
        for (int minute : run.showMinutes(30))
            shows << minute + 4;
        EXPECT_EQ(shows, c.shows);
    }
}

TEST_F(TAppTimers, TheSettingsItemOpensOneDialogAtATime)
{
    start(10, 0);
    // One step is used up by each dialog that really opens. The first tries to open another from
    // inside itself, the second fails with an error and the third is cancelled.
    rig.dialogs.steps = {[this](settings::TSettings &) {
                             EXPECT_TRUE(rig.app().settingsDialogOpen());
                             menuItem("N1")->trigger();
                             return false;
                         },
        [](settings::TSettings &) -> bool {
            throw platform::Error(QStringLiteral("catalogue not written"));
        },
        ScriptedDialogs::cancel()};
    // The menu is used again while the first dialog is still being created.
    rig.dialogs.whileCreating = [this] { menuItem("N1")->trigger(); };
    menuItem("N1")->trigger();
    // Three triggers, one dialog: those made during creation and while it was open were ignored.
    EXPECT_EQ(rig.dialogs.created, 1);
    EXPECT_FALSE(rig.app().settingsDialogOpen());

    menuItem("N1")->trigger();
    EXPECT_EQ(rig.messages.errors, texts({"catalogue not written"}));
    EXPECT_FALSE(rig.app().settingsDialogOpen());
    // Opens again only if the error before it also cleared the open state; otherwise the count
    // would stay at 2.
    menuItem("N1")->trigger();
    EXPECT_EQ(rig.dialogs.created, 3);
}

} // namespace
} // namespace hosttest
