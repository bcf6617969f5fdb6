#include "AtSpi.h"
#include "DesktopRig.h"
#include "FakeStatusNotifierWatcher.h"

#include <QDBusMessage>
#include <QElapsedTimer>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <iostream>

namespace x11test {
namespace {

constexpr int kMoscow = 524901;
constexpr int kNovosibirsk = 1496747;

// The index of the first forecast request for `city` at the service, -1 while none.
int requestFor(ProgramRun &program, int city)
{
    const QList<testsupport::HttpRequest> &requests = program.service().requests();
    for (qsizetype i = 0; i < requests.size(); ++i) {
        const QUrl &url = requests.at(i).url;
        if (url.path() == u"/weather/api/index.php"
            && QUrlQuery(url).queryItemValue(QStringLiteral("city")) == QString::number(city))
            return static_cast<int>(i);
    }
    return -1;
}

bool waitForRequest(ProgramRun &program, int city, int timeoutMs = 20000)
{
    return QTest::qWaitFor([&] { return requestFor(program, city) >= 0; }, timeoutMs);
}

// Moscow is current; Novosibirsk the other recent place. Nothing is shown on schedule.
void storePlaces(ProgramRun &program)
{
    program.store("city", kMoscow);
    program.store("district", 1952);
    program.store("country", 643);
    program.store("window", 2);
    program.store("update", 30);
    program.storeText("recent", QStringLiteral("524901,1496747"));
    program.setEnvironment(QStringLiteral("QT_LOGGING_RULES"),
        QStringLiteral("nimbolux.host.debug=true;nimbolux.view.debug=true"));
}

void expectStoredAsTheDialogWould(ProgramRun &program, int city, int district)
{
    EXPECT_EQ(program.stored("city"), city);
    EXPECT_EQ(program.stored("district"), district);
    EXPECT_EQ(program.stored("country"), 643);
    EXPECT_EQ(program.stored("window"), 2);
    EXPECT_EQ(program.stored("update"), 30);
}

TEST(PlacesOnDesktop, ARecentPlaceChosenInTheTrayMenuIsAskedForAndShown)
{
    DesktopRig rig;
    START_DESKTOP(rig);
    ASSERT_TRUE(rig.session.startTray());
    storePlaces(rig.program);
    rig.program.start();
    ASSERT_TRUE(rig.program.waitForLog(QStringLiteral("Start-up complete")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.iconInTray(); }, 10000));
    ASSERT_TRUE(waitForRequest(rig.program, kMoscow)) << "the view's first forecast";
    // The view logs the summary of a reply as it fills the big panel with it.
    const auto filledSince = [&](qsizetype from) {
        return rig.program.log().indexOf(QStringLiteral("|,|"), from) >= 0;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return filledSince(0); }, 20000));

    rig.clickTray(3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rig.visibleMenus().isEmpty(); }, 10000));
    // The pointer leaves the menu, so no item is under it; then down past
    // Показать прогноз, Прогноз на неделю and Обновить to the places: Москва,
    // Новосибирск.
    rig.session.run(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QStringLiteral("5"), QStringLiteral("5")});
    for (int i = 0; i < 5; ++i)
        rig.session.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Down")});
    const qsizetype logBefore = rig.program.log().size();
    QElapsedTimer sinceChoice;
    sinceChoice.start();
    rig.session.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});

    ASSERT_TRUE(waitForRequest(rig.program, kNovosibirsk)) << rig.program.log().toStdString();
    const qint64 requested = sinceChoice.elapsed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return filledSince(logBefore); }, 20000))
        << rig.program.log().toStdString();
    std::cout << "menu switch: request " << requested << " ms, forecast in the panel "
              << sinceChoice.elapsed() << " ms after the choice\n";
    expectStoredAsTheDialogWould(rig.program, kNovosibirsk, 1957);

    // The wheel over the icon goes on down the list, round to its first.
    const QRect icon = rig.trayIcon();
    rig.session.run(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QString::number(icon.center().x()),
            QString::number(icon.center().y()), QStringLiteral("click"), QStringLiteral("5")});
    const int moscowRequests = static_cast<int>(rig.program.service().requests().size());
    EXPECT_TRUE(QTest::qWaitFor([&] { return rig.program.stored("city") == kMoscow; }, 10000))
        << "Qt passes the wheel over an XEmbed icon on";
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return rig.program.service().requests().size() > moscowRequests; }, 10000));
}

TEST(PlacesOnDesktop, TheWheelOverAStatusNotifierItemStepsThroughThePlaces)
{
    DesktopRig rig;
    START_DESKTOP(rig);
    storePlaces(rig.program);
    rig.program.start();
    ASSERT_TRUE(rig.program.waitForLog(QStringLiteral("Start-up complete")));
    FakeStatusNotifierWatcher watcher(rig.session.busAddress());
    ASSERT_TRUE(watcher.onBus());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !watcher.registered().isEmpty(); }, 10000));
    const auto scroll = [&](int delta, const char *orientation) {
        QDBusMessage call = QDBusMessage::createMethodCall(watcher.registered().constFirst(),
            QStringLiteral("/StatusNotifierItem"), QStringLiteral("org.kde.StatusNotifierItem"),
            QStringLiteral("Scroll"));
        call << delta << QString::fromLatin1(orientation);
        watcher.bus().call(call);
    };
    // Sideways is no step, and two half notches make one: one step down in all.
    scroll(-120, "horizontal");
    scroll(-60, "vertical");
    scroll(-60, "vertical");
    EXPECT_TRUE(waitForRequest(rig.program, kNovosibirsk));
    expectStoredAsTheDialogWould(rig.program, kNovosibirsk, 1957);
    scroll(120, "vertical");
    EXPECT_TRUE(QTest::qWaitFor([&] { return rig.program.stored("city") == kMoscow; }, 10000));
    expectStoredAsTheDialogWould(rig.program, kMoscow, 1952);
}

// The first run as a screen reader hears it: the message box, then the
// dialog with the zone's city, each list named by its label and telling its
// choice, and one press of "Сохранить".
TEST(PlacesOnDesktop, TheFirstRunDialogReadsOutLabelsAndChoicesOverAtSpi)
{
    DesktopRig rig;
    START_DESKTOP(rig);
    const AtSpi atspi(rig.session.busAddress());
    ASSERT_FALSE(atspi.address().isEmpty()) << "no accessibility bus (at-spi2-core)";
    // A desktop switches Qt's reading on when a screen reader starts; the
    // variable stands in for that (the bus itself is already there).
    rig.program.setEnvironment(
        QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    rig.program.setEnvironment(QStringLiteral("TZ"), QStringLiteral("Asia/Novosibirsk"));
    rig.program.start();

    AtSpi::Object program;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (program = atspi.application(QStringLiteral("Nimbolux"))).exists(); }, 20000));
    AtSpi::Object ok;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (ok = atspi.find(program, AtSpi::kAnyRole, QStringLiteral("OK"))).exists(); },
        20000));
    ASSERT_TRUE(atspi.press(ok));
    AtSpi::Object dialog;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return (dialog = atspi.find(program, AtSpi::kAnyRole, QStringLiteral("Настройки")))
                .exists();
        },
        20000));

    const struct {
        const char *label;
        const char *choice;
    } lists[] = {{"Обновление", "каждые 10 минут"}, {"Страна", "Россия"},
        {"Область", "Новосибирская область"}, {"Город", "Новосибирск"}};
    for (const auto &list : lists) {
        // Named by the choice, as the bridge tells its changes; labelled by the label.
        const QString choice = QString::fromUtf8(list.choice);
        const AtSpi::Object found = atspi.find(dialog, AtSpi::kComboBox, choice);
        ASSERT_TRUE(found.exists()) << list.label;
        EXPECT_EQ(atspi.labelledBy(found), QStringList {QString::fromUtf8(list.label)})
            << list.label;
        EXPECT_EQ(atspi.text(found), choice) << list.label;
    }

    const AtSpi::Object save = atspi.find(dialog, AtSpi::kAnyRole, QStringLiteral("Сохранить"));
    ASSERT_TRUE(save.exists());
    ASSERT_TRUE(atspi.press(save));
    ASSERT_TRUE(rig.program.waitForLog(QStringLiteral("Start-up complete")));
    EXPECT_EQ(rig.program.stored("city"), kNovosibirsk);
    EXPECT_EQ(rig.program.stored("update"), 10);
}

} // namespace
} // namespace x11test
