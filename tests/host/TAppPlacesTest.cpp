/*
 * Covers the list of recent cities, which the tray menu shows as items and the wheel steps
 * through. The tests put a list and a current city into the settings, start the host, and then act
 * through the dialog, a menu item or the wheel. Afterwards they compare the menu's texts with the
 * stored ids, since the two can differ when the catalogue lacks a city. Confirming a city in the
 * dialog reorders the list, while choosing from the menu or the wheel changes only the current
 * city.
 */
#include "HostRig.h"
#include "TextHelpers.h"

#include <QFile>
#include <QMenu>

#include <gtest/gtest.h>

namespace hosttest {
namespace {

// Two of these cities share a name. The menu adds the country to both while they are listed
// together, and leaves it out when just one of them is there.
constexpr int kMoscow = 27612;
constexpr int kNovosibirsk = 1496747;
constexpr int kMoscowIdaho = 5601538;

// The recent places in the tray menu and on the wheel.
class TAppPlaces : public testing::Test {
protected:
    TAppPlaces()
    {
        rig.set("city", kMoscow);
        rig.set("window", 2);
    }
    void storeList(const char *text)
    {
        settings::TSettings(rig.registry)
            .WriteText(QStringLiteral("recent"), QString::fromUtf8(text));
    }
    QString storedList()
    {
        // The placeholder tells a list that was never stored from one stored as empty text.
        return settings::TSettings(rig.registry)
            .ReadText(QStringLiteral("recent"))
            .value_or(QStringLiteral("(none)"));
    }
    // The place items in menu order, the checked one marked "*", as the
    // menu shows them when it opens.
    QStringList places()
    {
        // The place items are brought up to date when the menu is about to open, so the signal has
        // to be sent before they are read.
        emit rig.tray.menu->aboutToShow();
        QStringList shown;
        for (const QAction *item : rig.tray.menu->actions()) {
            if (item->objectName().startsWith(u"PlaceItem"))
                shown << (item->isChecked() ? QStringLiteral("*") : QString()) + item->text();
        }
        return shown;
    }
    // The place item at `index` of the opened menu.
    QAction *place(int index)
    {
        emit rig.tray.menu->aboutToShow();
        // The result is null when there is no item with that index, so callers must stay within
        // the list they stored.
        return rig.tray.menu->findChild<QAction *>(QStringLiteral("PlaceItem%1").arg(index));
    }
    void confirmInDialog(int city)
    {
        // The answer has to be queued before the menu item is triggered, because the dialog takes
        // its next step from this queue.
        rig.dialogs.steps.push_back(ScriptedDialogs::save(city));
        rig.tray.menu->findChild<QAction *>(QStringLiteral("N1"))->trigger();
    }

    HostRig rig;
};

TEST_F(TAppPlaces, AnOldSettingsFileStartsTheListWithItsCityAboveTheSeparator)
{
    rig.start();
    EXPECT_EQ(places(), texts({"*Москва"}));
    QStringList layout;
    for (const QAction *item : rig.tray.menu->actions()) {
        // Hidden items are left out, so the layout is what a user would see, with the place
        // between its two separators.
        if (item->isVisible())
            layout << (item->isSeparator() ? QStringLiteral("-") : item->objectName());
    }
    EXPECT_EQ(layout.join(u' '),
        QStringLiteral("ShowItem WeekItem RefreshItem - PlaceItem0 - "
                       "TemperatureItem N1 N2 N3"));
    EXPECT_EQ(storedList(), QStringLiteral("(none)")) << "reading writes nothing";
}

TEST_F(TAppPlaces, EveryCityConfirmedInTheDialogHeadsTheListOnceAndFiveAtMost)
{
    rig.start();
    confirmInDialog(kNovosibirsk);
    EXPECT_EQ(places(), texts({"*Новосибирск", "Москва"}));
    confirmInDialog(kMoscowIdaho);
    EXPECT_EQ(places(), texts({"*Москва, США", "Новосибирск", "Москва, Россия"}));
    confirmInDialog(kNovosibirsk);
    // A city already in the list moves to the front instead of being added again; the others keep
    // their order.
    EXPECT_EQ(places(), texts({"*Новосибирск", "Москва, США", "Москва, Россия"}));
    EXPECT_EQ(storedList(), QStringLiteral("1496747,5601538,27612"));

    // Cancelled, or saved without a city: the list stays.
    rig.dialogs.steps.push_back(ScriptedDialogs::cancel());
    rig.tray.menu->findChild<QAction *>(QStringLiteral("N1"))->trigger();
    // Saving -1 leaves the list untouched but also leaves no current city, so no item is checked.
    confirmInDialog(-1);
    EXPECT_EQ(storedList(), QStringLiteral("1496747,5601538,27612"));
    EXPECT_EQ(places(), texts({"Новосибирск", "Москва, США", "Москва, Россия"}))
        << "no city is current";

    // The list starts with three cities. Adding 1 and 2 fills it to five, 3 pushes out 27612 and 4
    // pushes out 5601538, so 1496747 is the only one of the old three left.
    for (const int city : {1, 2, 3, 4})
        confirmInDialog(city);
    EXPECT_EQ(places(), texts({"*Зеленоград", "Обь", "Искитим", "Бердск", "Новосибирск"}));
    EXPECT_EQ(storedList(), QStringLiteral("4,3,2,1,1496747"));
}

TEST_F(TAppPlaces, TheFirstRunsCityStartsTheList)
{
    rig.set("city", -1);
    rig.dialogs.steps.push_back(ScriptedDialogs::save(kNovosibirsk));
    rig.start();
    EXPECT_EQ(places(), texts({"*Новосибирск"}));
    EXPECT_EQ(storedList(), QStringLiteral("1496747"));
}

// A damaged or foreign catalogue may lack cities that are real: they are
// hidden, never taken out of the stored list.
TEST_F(TAppPlaces, ACityTheCatalogueLacksIsHiddenAndKeptInTheList)
{
    storeList("424242,27612,777,1496747");
    rig.start();
    EXPECT_EQ(places(), texts({"*Москва", "Новосибирск"}));
    // One notch from 27612 passes over 777, which has no menu item, and lands on 1496747.
    emit rig.tray.scrolled(-1);
    EXPECT_EQ(rig.get("city"), kNovosibirsk);
    EXPECT_EQ(storedList(), QStringLiteral("424242,27612,777,1496747"));
    EXPECT_TRUE(rig.messages.errors.isEmpty());

    // The new city goes in front of the hidden ids as well, and they keep their positions among
    // the rest.
    confirmInDialog(kMoscowIdaho);
    EXPECT_EQ(storedList(), QStringLiteral("5601538,424242,27612,777,1496747"));
}

TEST_F(TAppPlaces, ACatalogueThatCannotBeReadHidesTheListAndKeepsIt)
{
    storeList("27612,1496747");
    // Not a line in it: the table cannot even read its header.
    QFile(rig.catalogue.filePath(QStringLiteral("data/cities.csv"))).resize(0);
    rig.start();
    EXPECT_EQ(places(), QStringList());
    EXPECT_EQ(storedList(), QStringLiteral("27612,1496747"));
    EXPECT_TRUE(rig.messages.errors.isEmpty()) << "the dialog reports the catalogue's faults";
    // With no place on show the wheel has nowhere to go, and the current city must stay as it is.
    emit rig.tray.scrolled(-1);
    EXPECT_EQ(rig.get("city"), kMoscow);
}

TEST_F(TAppPlaces, ChoosingAPlaceMakesItCurrentAsTheDialogWould)
{
    storeList("27612,1496747");
    rig.set("update", 30);
    rig.set("district", 10);
    rig.set("country", 1);
    rig.start();
    // Time passes before the choice so that the host is well into its 30 minute interval. Choosing
    // a place must keep that interval and restart only the view.
    rig.clock.advance(5 * 60000);
    const QStringList appInits = rig.view.appInits;
    place(1)->trigger();
    EXPECT_EQ(rig.get("city"), kNovosibirsk);
    // The district follows the chosen city, from 10 to 11 and back again below, while the country
    // is the same for both.
    EXPECT_EQ(rig.get("district"), 11);
    EXPECT_EQ(rig.get("country"), 1);
    EXPECT_EQ(rig.get("window"), 2);
    EXPECT_EQ(rig.get("update"), 30);
    EXPECT_EQ(rig.view.appInits, appInits + texts({"1496747"})) << "the view asks for the new city";
    EXPECT_EQ(rig.pings.events(), texts({"Start"})) << "no ping of its own";
    EXPECT_EQ(places(), texts({"Москва", "*Новосибирск"})) << "the list keeps its order";
    EXPECT_EQ(storedList(), QStringLiteral("27612,1496747"));
    EXPECT_EQ(rig.timer("TimerShow")->interval(), 30 * 60000);

    place(0)->trigger();
    EXPECT_EQ(rig.get("city"), kMoscow);
    EXPECT_EQ(rig.get("district"), 10);
    EXPECT_EQ(rig.view.appInits.last(), QStringLiteral("27612"));
}

TEST_F(TAppPlaces, TheWheelStepsThroughTheList)
{
    storeList("27612,1496747,5601538");
    rig.start();
    // Negative notches move down the list and positive ones up, wrapping at both ends. With three
    // cities, -4 from the first goes once round and one further, to the second; 2 up from the
    // third reaches the first.
    const struct {
        int notches;
        int city;
    } turns[] = {{-1, kNovosibirsk}, {-1, kMoscowIdaho}, {-1, kMoscow}, {1, kMoscowIdaho},
        {2, kMoscow}, {-4, kNovosibirsk}};
    for (const auto &turn : turns) {
        emit rig.tray.scrolled(turn.notches);
        EXPECT_EQ(rig.get("city"), turn.city) << turn.notches;
        EXPECT_EQ(rig.view.appInits.last(), QString::number(turn.city));
    }
    EXPECT_EQ(places(), texts({"Москва, Россия", "*Новосибирск", "Москва, США"}));

    // From a city not on the list, the wheel goes to the list's first.
    rig.set("city", 3);
    emit rig.tray.scrolled(1);
    EXPECT_EQ(rig.get("city"), kMoscow);
}

} // namespace
} // namespace hosttest
