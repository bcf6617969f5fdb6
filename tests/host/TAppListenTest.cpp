#include "HostRig.h"
#include "platform/Announcer.h"

#include <QAccessible>
#include <QEnterEvent>
#include <QScopeGuard>
#include <QTest>

#include <gtest/gtest.h>

namespace hosttest {
namespace {

constexpr int kMinute = 60000;

// Counts the times a widget appears.
struct ShowCounter final : QObject {
    bool eventFilter(QObject *, QEvent *event) override
    {
        shows += event->type() == QEvent::Show ? 1 : 0;
        return false;
    }
    int shows = 0;
};

// The window shown, held by the pointer or a screen reader, and closed from the keyboard.
class TAppListen : public testing::Test {
protected:
    TAppListen()
    {
        rig.set("city", 27612);
        rig.set("update", 480);
        rig.set("window", 0);
        rig.start();
    }
    host::TApp &app() { return rig.app(); }
    void send(QEvent::Type type)
    {
        if (type == QEvent::Enter) {
            QEnterEvent enter({10, 10}, {10, 10}, {10, 10});
            QCoreApplication::sendEvent(&app(), &enter);
            return;
        }
        QEvent event(type);
        QCoreApplication::sendEvent(&app(), &event);
    }
    // A show by a tray click, the slide-in done; the clock stands at its start.
    qint64 clickShow()
    {
        const qint64 shown = rig.clock.elapsedMs();
        emit rig.tray.clicked();
        rig.clock.advance(rig.desktop.doubleClickMs);
        rig.finishSlides();
        EXPECT_TRUE(app().isVisible());
        return shown + rig.desktop.doubleClickMs;
    }
    // Advances to `at` and tells whether the slide-out has begun by then.
    bool slidingOutAt(qint64 at)
    {
        rig.clock.advance(at - rig.clock.elapsedMs());
        return rig.timer("TimerHideAnim")->isEnabled() || !app().isVisible();
    }

    HostRig rig;
};

TEST_F(TAppListen, EscapeAndTheCloseKeysSlideTheWindowOut)
{
    const struct {
        const char *name;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool closes;
    } keys[] = {
        {"Escape", Qt::Key_Escape, Qt::NoModifier, true},
        {"Ctrl+W", Qt::Key_W, Qt::ControlModifier, true},
        {"Ctrl+F4", Qt::Key_F4, Qt::ControlModifier, true},
        {"Space", Qt::Key_Space, Qt::NoModifier, false},
        {"W", Qt::Key_W, Qt::NoModifier, false},
    };
    for (const auto &k : keys) {
        clickShow();
        QTest::keyClick(&app(), static_cast<Qt::Key>(k.key), k.modifiers);
        EXPECT_EQ(rig.timer("TimerHideAnim")->isEnabled(), k.closes) << k.name;
        rig.finishSlides();
        EXPECT_EQ(app().isVisible(), !k.closes) << k.name;
        // Out by the tray for the next key.
        if (app().isVisible()) {
            rig.click();
            rig.finishSlides();
        }
        ASSERT_FALSE(app().isVisible()) << k.name;
    }
    // The scheduled show keeps its frame: Escape sends it out all the same.
    app().TimerShowTimer();
    rig.finishSlides();
    ASSERT_TRUE(app().isVisible());
    QTest::keyClick(&app(), Qt::Key_Escape);
    rig.finishSlides();
    EXPECT_FALSE(app().isVisible());
}

TEST_F(TAppListen, ThePointerOverTheWindowHoldsItUntilTenSecondsAfterItLeaves)
{
    const struct {
        const char *name;
        int enterMs; // after the show
        int leaveMs;
        int slideOutMs;
    } cases[] = {
        {"in and out before the ten seconds", 2000, 4000, 14000},
        {"resting past them", 5000, 60000, 70000},
        {"entering after the countdown ended once", 9000, 25000, 35000},
    };
    for (const auto &c : cases) {
        const qint64 shown = clickShow();
        rig.clock.advance(shown + c.enterMs - rig.clock.elapsedMs());
        send(QEvent::Enter);
        EXPECT_FALSE(slidingOutAt(shown + c.leaveMs)) << c.name;
        send(QEvent::Leave);
        EXPECT_FALSE(slidingOutAt(shown + c.slideOutMs - 10)) << c.name;
        EXPECT_TRUE(slidingOutAt(shown + c.slideOutMs)) << c.name;
        rig.finishSlides();
        EXPECT_FALSE(app().isVisible()) << c.name;
    }
}

TEST_F(TAppListen, AScreenReaderReadingTheWindowHoldsItUntilTenSecondsAfterItLeaves)
{
    QAccessible::setActive(true);
    const auto inactive = qScopeGuard([] { QAccessible::setActive(false); });
    const qint64 shown = clickShow();
    send(QEvent::WindowActivate);
    EXPECT_FALSE(slidingOutAt(shown + 2 * kMinute)) << "the reader reads on";
    // The pointer over it as the reader leaves: the later of the two counts.
    send(QEvent::Enter);
    send(QEvent::WindowDeactivate);
    EXPECT_FALSE(slidingOutAt(shown + 3 * kMinute));
    send(QEvent::Leave);
    EXPECT_FALSE(slidingOutAt(shown + 3 * kMinute + 9990));
    send(QEvent::Enter);
    send(QEvent::Leave);
    EXPECT_FALSE(slidingOutAt(shown + 3 * kMinute + 19980));
    EXPECT_TRUE(slidingOutAt(shown + 3 * kMinute + 19990));
}

TEST_F(TAppListen, AScreenReaderThatStopsOrReadsElsewhereHoldsNothing)
{
    // A scheduled show does not take the keyboard: the reader is elsewhere.
    QAccessible::setActive(true);
    const auto inactive = qScopeGuard([] { QAccessible::setActive(false); });
    const qint64 scheduled = rig.clock.elapsedMs();
    app().TimerShowTimer();
    rig.finishSlides();
    ASSERT_TRUE(app().isVisible());
    EXPECT_FALSE(slidingOutAt(scheduled + 9990));
    EXPECT_TRUE(slidingOutAt(scheduled + 10000));
    rig.finishSlides();

    // Switched off while it read the window: gone ten seconds later.
    const qint64 shown = clickShow();
    send(QEvent::WindowActivate);
    EXPECT_FALSE(slidingOutAt(shown + 30000));
    QAccessible::setActive(false);
    EXPECT_FALSE(slidingOutAt(shown + 39990));
    EXPECT_TRUE(slidingOutAt(shown + 40000));
}

TEST_F(TAppListen, AScheduledShowIsToldToTheReaderInOneUtterance)
{
    // Screen readers speak a notification as it appears.
    auto *announcer = app().findChild<platform::Announcer *>();
    ASSERT_TRUE(announcer);
    QAccessibleInterface *told = QAccessible::queryAccessibleInterface(announcer);
    EXPECT_EQ(told->role(), QAccessible::Notification);
    ShowCounter appeared;
    announcer->installEventFilter(&appeared);
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&app());
    EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("Прогноз погоды"));

    app().TimerShowTimer();
    EXPECT_EQ(appeared.shows, 0) << "nothing to tell before a forecast";
    rig.finishSlides();
    QTest::keyClick(&app(), Qt::Key_Escape);
    rig.finishSlides();

    rig.viewCalls(QStringLiteral("weather"),
        {QStringLiteral("|cloud|,|+5°|,|туман|,|live|,|Москва|,|2026-12-16T11:25:00Z|,|0|,|10|")});
    EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("Прогноз погоды, Москва"));
    for (int show = 1; show <= 2; ++show) {
        app().TimerShowTimer();
        EXPECT_EQ(appeared.shows, show) << "each show appears anew";
        EXPECT_EQ(told->text(QAccessible::Name), QStringLiteral("Москва, +5°, туман"));
        EXPECT_FALSE(told->state().invisible);
        rig.finishSlides();
    }
    // A show by click takes the keyboard: the reader reads the window itself.
    QTest::keyClick(&app(), Qt::Key_Escape);
    rig.finishSlides();
    clickShow();
    EXPECT_EQ(appeared.shows, 2);
}

} // namespace
} // namespace hosttest
