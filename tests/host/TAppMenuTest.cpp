#include "HostRig.h"
#include "TextHelpers.h"

#include <QMenu>

#include <gtest/gtest.h>

namespace hosttest {
namespace {

// The menu items that reach the window and the view on panels whose click
// opens the menu, and the temperature in the tray.
class TAppMenu : public testing::Test {
protected:
    TAppMenu()
    {
        rig.set("city", 27612);
        rig.set("window", 2);
    }
    void trigger(const char *item)
    {
        rig.tray.menu->findChild<QAction *>(QString::fromLatin1(item))->trigger();
    }
    QAction *item(const char *name)
    {
        return rig.tray.menu->findChild<QAction *>(QString::fromLatin1(name));
    }
    void weather(const QString &payload) { rig.viewCalls(QStringLiteral("weather"), {payload}); }

    HostRig rig;
};

TEST_F(TAppMenu, ShowSlidesTheForecastInAndCountsItAsShownByHand)
{
    host::TApp &app = rig.start();
    trigger("ShowItem");
    EXPECT_TRUE(app.isVisible());
    rig.finishSlides();
    EXPECT_EQ(app.x(), app.ShownLeft());
    EXPECT_EQ(rig.pings.events(), texts({"Start", "ShowManually"}));

    // As with a click, the window slides out after ten seconds.
    rig.clock.advance(10000);
    rig.finishSlides();
    EXPECT_FALSE(app.isVisible());
}

TEST_F(TAppMenu, RefreshAsksTheViewForAFreshForecast)
{
    rig.start();
    const QStringList appInits = rig.view.appInits;
    trigger("RefreshItem");
    trigger("RefreshItem");
    EXPECT_EQ(rig.view.refreshes, 2);
    EXPECT_EQ(rig.view.appInits, appInits) << "the view keeps its forecast client";
}

TEST_F(TAppMenu, TheTrayShowsTheTemperatureUnlessSwitchedOff)
{
    const struct {
        int stored; // -1: never stored
        const char *shown;
    } cases[] = {{-1, "-3°"}, {1, "-3°"}, {0, ""}, {7, "-3°"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        HostRig run;
        run.set("city", 1);
        if (c.stored >= 0)
            run.set("trayTemperature", c.stored);
        run.start();
        EXPECT_EQ(run.tray.temperature(), QString()) << "no forecast yet";
        run.viewCalls(QStringLiteral("weather"), {QStringLiteral("|cloud_snow|,|-3°|,|Снег|")});
        EXPECT_EQ(run.tray.picture(), 5);
        EXPECT_EQ(run.tray.temperature(), QString::fromUtf8(c.shown));
        EXPECT_EQ(
            run.tray.menu->findChild<QAction *>(QStringLiteral("TemperatureItem"))->isChecked(),
            c.stored != 0);
    }
}

TEST_F(TAppMenu, TheMenuItemSwitchesTheTemperatureAndStoresTheChoice)
{
    rig.start();
    weather(QStringLiteral("|sun|,|+12°|,|Ясно|"));
    ASSERT_EQ(rig.tray.temperature(), QStringLiteral("+12°"));

    trigger("TemperatureItem");
    EXPECT_EQ(rig.get("trayTemperature"), 0);
    EXPECT_EQ(rig.tray.temperature(), QString());
    weather(QStringLiteral("|sun|,|+13°|,|Ясно|"));
    EXPECT_EQ(rig.tray.temperature(), QString());

    // A payload that is cut short changes nothing, so switching back shows the last reading.
    weather(QStringLiteral("|sun|,|+99°|"));
    trigger("TemperatureItem");
    EXPECT_EQ(rig.get("trayTemperature"), 1);
    EXPECT_EQ(rig.tray.temperature(), QStringLiteral("+13°"));
    EXPECT_EQ(rig.tray.hint(), QStringLiteral("Ясно, +13°"));

    // A value stored elsewhere shows in the menu the next time it opens.
    rig.set("trayTemperature", 0);
    emit rig.tray.menu->aboutToShow();
    EXPECT_FALSE(item("TemperatureItem")->isChecked());
}

} // namespace
} // namespace hosttest
