#include "HostRig.h"
#include "TextHelpers.h"

#include <QMenu>

#include <gtest/gtest.h>

namespace hosttest {
namespace {

// The temperature in the tray and its menu item.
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
        EXPECT_EQ(run.tray.menu->findChild<QAction *>(QStringLiteral("TemperatureItem"))
                      ->isChecked(),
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
