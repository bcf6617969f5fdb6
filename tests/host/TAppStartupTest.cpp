#include "HostRig.h"
#include "TextHelpers.h"
#include "platform/Error.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace hosttest {
namespace {

const QString kChooseLocation = QStringLiteral("message:Выберите ваше местоположение");

TEST(TAppStartup, ANormalStartEndsHiddenWithHintPictureAndViewInPlace)
{
    HostRig rig;
    rig.set("city", 27612);
    host::TApp &app = rig.start();

    EXPECT_TRUE(rig.messages.informations.isEmpty());
    EXPECT_TRUE(rig.messages.errors.isEmpty());
    EXPECT_EQ(rig.journal, texts({"ping:Start", "view loaded"}));
    // The view loads after the hint is set and before the refresh picture.
    EXPECT_EQ(rig.view.hintAtLoad, QStringLiteral("Прогноз погоды"));
    EXPECT_EQ(rig.view.pictureAtLoad, 0);
    EXPECT_EQ(rig.tray.picture(), 14);
    EXPECT_EQ(rig.tray.hint(), QStringLiteral("Прогноз погоды"));
    EXPECT_FALSE(app.isVisible());
    EXPECT_EQ(app.x(), 1920);
    // No interval was set beforehand, so this is the default of 10 minutes, which the show timer
    // carries as 10 * 60000 = 600000 ms.
    EXPECT_EQ(rig.get("update"), 10);
    EXPECT_EQ(rig.timer("TimerShow")->interval(), 600000);
    // "init" came while loading, so the second interval application restarts the view.
    EXPECT_TRUE(app.viewReady());
    EXPECT_EQ(rig.view.initAnswer, QStringLiteral("27612"));
    EXPECT_EQ(rig.view.appInits, texts({"27612"}));
    // The client id has seven digits: 1000000 is allowed, 9999999 is not.
    EXPECT_GE(app.clientId(), 1000000);
    EXPECT_LT(app.clientId(), 9999999);
}

TEST(TAppStartup, TheWindowIsBuiltFromItsDesign)
{
    HostRig rig;
    // FormCreate() is deliberately not called, so the values below are those of the design. The
    // show timer, for example, still has 1800000 ms here and gets its interval from the settings
    // during start-up.
    host::TApp app(rig.services());
    EXPECT_EQ(app.objectName(), QStringLiteral("App"));
    EXPECT_EQ(app.windowTitle(), QStringLiteral("App"));
    EXPECT_EQ(app.size(), QSize(468, 407));
    EXPECT_EQ(app.pos(), QPoint(521, 202));
    EXPECT_FALSE(app.isVisible());
    EXPECT_TRUE(app.windowFlags().testFlag(Qt::Tool));
    EXPECT_TRUE(app.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_NE(app.findChild<QWidget *>(QStringLiteral("flashControl")), nullptr);

    const struct {
        const char *name;
        int interval;
        bool enabled;
    } timers[] = {{"TimerShow", 1800000, true}, {"TimerHide", 10000, false},
        {"TimerUpdate", 600000, true}, {"TimerHideAnim", 10, false}, {"TimerShowAnim", 10, false}};
    for (const auto &t : timers) {
        const auto *timer = app.findChild<platform::Timer *>(QString::fromLatin1(t.name));
        ASSERT_NE(timer, nullptr) << t.name;
        EXPECT_EQ(timer->interval(), t.interval) << t.name;
        EXPECT_EQ(timer->isEnabled(), t.enabled) << t.name;
    }

    ASSERT_NE(rig.tray.menu, nullptr);
    EXPECT_EQ(rig.tray.menu->objectName(), QStringLiteral("TntPopupMenu1"));
    QStringList captions;
    // A separator has neither a name nor a text here, so it appears as a lone "=" in the expected
    // list. No place items exist before start-up.
    for (const QAction *item : rig.tray.menu->actions())
        captions << item->objectName() + QLatin1Char('=') + item->text();
    EXPECT_EQ(captions,
        texts({"ShowItem=Показать прогноз", "WeekItem=Прогноз на неделю", "RefreshItem=Обновить",
            "=", "TemperatureItem=Температура в трее", "N1=Настройки", "N2=Сайт программы",
            "N3=Выход"}));
    EXPECT_EQ(rig.tray.objectName(), QStringLiteral("TrayIcon"));
    EXPECT_EQ(rig.tray.picture(), 0);
}

TEST(TAppStartup, FirstStartAsksUntilACityIsSavedAndPingsEachPass)
{
    HostRig rig;
    // Cancelling and saving -1 both leave the host without a city, so it asks again. The third
    // answer, 0, ends the loop.
    rig.dialogs.steps
        = {ScriptedDialogs::cancel(), ScriptedDialogs::save(-1), ScriptedDialogs::save(0)};
    host::TApp &app = rig.start();

    const QStringList pass
        = {kChooseLocation, QStringLiteral("dialog"), QStringLiteral("ping:Install")};
    // Three passes of three entries come first. "Start" and the view load follow only after the
    // last pass, so the view never sees a missing city.
    EXPECT_EQ(rig.journal, pass + pass + pass + texts({"ping:Start", "view loaded"}));
    // A city of 0 counts as chosen.
    EXPECT_EQ(rig.view.appInits, texts({"0"}));
    EXPECT_FALSE(app.settingsDialogOpen());
    EXPECT_FALSE(app.isEnding());
}

TEST(TAppStartup, SettingsThatCannotBeStoredEndTheProgramAfterOnePass)
{
    HostRig rig;
    // The dialog reports a save, but the settings refuse to be written. Asking again could not
    // help, so the host has to leave the loop after the first pass.
    rig.registry.writable = false;
    rig.dialogs.steps = {ScriptedDialogs::save(27612)};
    host::TApp app(rig.services());
    // The end is requested during FormCreate(), so the spy must be attached before that call; with
    // rig.start() it would come too late.
    QSignalSpy endRequested(&app, &host::TApp::endRequested);
    app.FormCreate();

    EXPECT_EQ(rig.journal.mid(0, 3),
        QStringList({kChooseLocation, QStringLiteral("dialog"), QStringLiteral("ping:Install")}));
    ASSERT_EQ(rig.messages.errors.size(), 1);
    EXPECT_TRUE(
        rig.messages.errors.first().startsWith(QStringLiteral("Не удалось сохранить настройки")));
    EXPECT_TRUE(app.isEnding());
    // A failure ends with code 1, which callers can tell from the 0 of a chosen exit. The signal
    // carries the same code.
    EXPECT_EQ(app.exitCode(), 1);
    ASSERT_EQ(endRequested.size(), 1);
    EXPECT_EQ(endRequested.first().first().toInt(), 1);
    EXPECT_FALSE(rig.journal.contains(QStringLiteral("ping:Start")));
    EXPECT_FALSE(rig.journal.contains(QStringLiteral("view loaded")));
}

TEST(TAppStartup, ExitChosenDuringTheFirstRunDialogEndsTheProgram)
{
    HostRig rig;
    // The step runs while the dialog is open: it triggers the exit item and then returns false, as
    // a cancelled dialog does. Without the end request that answer would bring up the dialog
    // again.
    rig.dialogs.steps = {[&rig](settings::TSettings &) {
        rig.tray.menu->findChild<QAction *>(QStringLiteral("N3"))->trigger();
        return false;
    }};
    host::TApp &app = rig.start();
    EXPECT_TRUE(app.isEnding());
    EXPECT_EQ(app.exitCode(), 0);
    // A single dialog shows that the loop noticed the end request after the cancelled pass.
    EXPECT_EQ(rig.dialogs.created, 1);
    EXPECT_FALSE(rig.journal.contains(QStringLiteral("view loaded")));
}

TEST(TAppStartup, MenuItemsOpenTheWebPageAndEndTheProgram)
{
    HostRig rig;
    rig.set("city", 1);
    host::TApp &app = rig.start();
    // Attached after start-up, so it counts only the request made by the exit item.
    QSignalSpy endRequested(&app, &host::TApp::endRequested);

    rig.tray.menu->findChild<QAction *>(QStringLiteral("N2"))->trigger();
    EXPECT_EQ(
        rig.desktop.opened, QList<QUrl>({QUrl(QStringLiteral("http://service.test/weather/"))}));

    rig.tray.menu->findChild<QAction *>(QStringLiteral("N3"))->trigger();
    ASSERT_EQ(endRequested.size(), 1);
    EXPECT_EQ(endRequested.first().first().toInt(), 0);
}

TEST(TAppStartup, TheWindowsCloseButtonSlidesItOutAndTheProgramRunsOn)
{
    HostRig rig;
    rig.set("city", 1);
    host::TApp &app = rig.start();
    QSignalSpy endRequested(&app, &host::TApp::endRequested);
    rig.click();
    rig.finishSlides();
    ASSERT_TRUE(app.isVisible());

    // close() returns false because the window refuses the close event. It starts the slide-out
    // instead, and the window is hidden when that is done.
    EXPECT_FALSE(app.close());
    EXPECT_TRUE(rig.timer("TimerHideAnim")->isEnabled());
    rig.finishSlides();
    EXPECT_FALSE(app.isVisible());
    EXPECT_TRUE(endRequested.isEmpty());
    EXPECT_FALSE(app.isEnding());
}

TEST(TAppStartup, AViewThatFailsToLoadIsReportedAndTheProgramRuns)
{
    HostRig rig;
    rig.set("city", 1);
    host::HostServices services = rig.services();
    // The return type has to be spelled out: the body only throws, so the compiler would deduce
    // void and the lambda would not fit the loader's type.
    services.movieLoader = [](platform::MovieContext &) -> std::unique_ptr<platform::Movie> {
        throw platform::Error(QStringLiteral("view broken"));
    };
    host::TApp app(services);
    app.FormCreate();
    EXPECT_EQ(rig.messages.errors, QStringList({QStringLiteral("view broken")}));
    EXPECT_FALSE(app.isEnding());
    // The tick that would restart the view finds none and stays quiet.
    rig.clock.advance(600000);
    // The count is still one, the error from loading, so the later tick has added nothing.
    EXPECT_EQ(rig.messages.errors.size(), 1);
}

} // namespace
} // namespace hosttest
