#include "DesktopRig.h"
#include "FakeStatusNotifierWatcher.h"
#include "platform/StatusNotifierItemMenu.h"

#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QTest>

#include <gtest/gtest.h>

#include <iostream>
#include <utility>
#include <optional>

namespace x11test {
namespace {

// A StatusNotifierItem host that is there before the program starts, as on
// KDE, xfce, GNOME with the AppIndicator extension, swaybar and waybar.
struct HostRig : DesktopRig {
    bool startWithHost()
    {
        program.storeText("recent", QStringLiteral("524901,1496747"));
        watcher = std::make_unique<FakeStatusNotifierWatcher>(session.busAddress());
        return watcher->onBus() && startProgram(2, 10, false)
            && QTest::qWaitFor([&] { return !watcher->registered().isEmpty(); }, 10000);
    }
    QDBusMessage call(
        const char *path, const char *interface, const char *method, const QVariantList &arguments)
    {
        QDBusMessage message = QDBusMessage::createMethodCall(watcher->registered().constFirst(),
            QString::fromLatin1(path), QString::fromLatin1(interface), QString::fromLatin1(method));
        message.setArguments(arguments);
        return watcher->bus().call(message);
    }
    QDBusMessage itemCall(const char *method, const QVariantList &arguments)
    {
        return call("/StatusNotifierItem", "org.kde.StatusNotifierItem", method, arguments);
    }
    QDBusMessage menuCall(const char *method, const QVariantList &arguments)
    {
        return call("/MenuBar", "com.canonical.dbusmenu", method, arguments);
    }
    // The menu as a host reads it when it is about to show it: each item's
    // label (empty for a separator) and id.
    QList<std::pair<QString, int>> menuRead()
    {
        menuCall("AboutToShow", {0});
        const QDBusMessage reply = menuCall("GetLayout", {0, -1, QStringList()});
        QList<std::pair<QString, int>> items;
        if (reply.arguments().size() != 2)
            return items;
        const auto root = qdbus_cast<platform::DBusMenuLayoutItem>(reply.arguments().at(1));
        for (const platform::DBusMenuLayoutItem &child : root.children)
            items.append({child.properties.value(QStringLiteral("label")).toString(), child.id});
        return items;
    }
    // The frame of the one program menu on the screen; null while none.
    QRect shownMenu() const
    {
        const QStringList menus = visibleMenus();
        return menus.size() == 1 ? XWindow(session, menus.constFirst()).frame() : QRect();
    }

    std::unique_ptr<FakeStatusNotifierWatcher> watcher;
};

QStringList labels(const QList<std::pair<QString, int>> &items)
{
    QStringList texts;
    for (const auto &[label, id] : items)
        texts << label;
    return texts;
}

TEST(MenuOnDesktop, AHostThereAtStartReadsTheWholeMenuAndEveryRequestIsAnswered)
{
    qDBusRegisterMetaType<platform::DBusMenuLayoutItem>();
    HostRig rig;
    START_DESKTOP(rig);
    // Hosts name points in the screen's pixels, twice Qt's here.
    rig.program.setEnvironment(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    ASSERT_TRUE(rig.startWithHost()) << rig.program.log().toStdString();
    const QDBusMessage menuPath = rig.call("/StatusNotifierItem", "org.freedesktop.DBus.Properties",
        "Get", {QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("Menu")});
    EXPECT_EQ(menuPath.arguments()
                  .value(0)
                  .value<QDBusVariant>()
                  .variant()
                  .value<QDBusObjectPath>()
                  .path(),
        QStringLiteral("/MenuBar"));

    const QList<std::pair<QString, int>> items = rig.menuRead();
    const QStringList read = labels(items);
    ASSERT_EQ(read.size(), 11) << read.join(u'|').toStdString();
    EXPECT_EQ(read.mid(0, 4),
        (QStringList {QStringLiteral("Показать прогноз"), QStringLiteral("Прогноз на неделю"),
            QStringLiteral("Обновить"), QString()}));
    EXPECT_TRUE(read.at(4).startsWith(QStringLiteral("Москва"))) << read.at(4).toStdString();
    EXPECT_TRUE(read.at(5).startsWith(QStringLiteral("Новосибирск"))) << read.at(5).toStdString();
    EXPECT_EQ(read.mid(6),
        (QStringList {QString(), QStringLiteral("Температура в трее"), QStringLiteral("Настройки"),
            QStringLiteral("Сайт программы"), QStringLiteral("Выход")}));

    // A click on an item the host drew.
    rig.menuCall("Event",
        {items.at(7).second, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0u});
    EXPECT_TRUE(QTest::qWaitFor([&] { return rig.program.stored("trayTemperature") == 0; }, 10000));

    // A host that draws no menu asks for it at a point of the screen.
    rig.itemCall("ContextMenu", {300, 200});
    QRect menu;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !(menu = rig.shownMenu()).isNull(); }, 10000));
    EXPECT_EQ(menu.topLeft(), QPoint(300, 200));
    rig.session.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});

    rig.itemCall("Activate", {1900, 1070});
    EXPECT_TRUE(rig.slidIn()) << "the host's primary click shows the forecast";
}

// The frames of xfce4-panel's menus on the screen: the windows of the panel
// and of its plugins' processes that the window manager leaves alone, less
// the panel itself and those off the screen.
QList<QRect> panelMenus(const X11Session &session)
{
    QList<QRect> menus;
    const QString panel = session.trayWindow();
    const QString ids = session.run(QStringLiteral("xdotool"),
        {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--classname"),
            QStringLiteral("^(xfce4-panel|wrapper-2.0)$")});
    for (const QString &id : ids.split(u'\n', Qt::SkipEmptyParts)) {
        if (id != panel
            && session.run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id})
                   .contains(QStringLiteral("Override Redirect State: yes")))
            menus << XWindow(session, id).frame();
    }
    menus.removeIf([](const QRect &menu) { return !X11Session::screen().contains(menu); });
    return menus;
}

// Opens the panel's menu for the icon with a right click; its frame.
std::optional<QRect> rightClickMenu(HostRig &rig, QPoint icon)
{
    rig.session.run(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QString::number(icon.x()), QString::number(icon.y()),
            QStringLiteral("click"), QStringLiteral("3")});
    QList<QRect> menus;
    // Unmoved for a moment: the panel sizes a menu as it fills it.
    QRect last;
    int steady = 0;
    const bool shown = QTest::qWaitFor(
        [&] {
            menus = panelMenus(rig.session);
            steady = menus.size() == 1 && menus.constFirst() == last ? steady + 1 : 0;
            last = menus.value(0);
            return steady >= 3;
        },
        10000);
    rig.session.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
    static_cast<void>(QTest::qWaitFor([&] { return panelMenus(rig.session).isEmpty(); }, 5000));
    return shown ? std::optional(last) : std::nullopt;
}

// xfce4-panel hosts the program's StatusNotifierItem and draws its menu; its
// panel leaves a work area with an odd bottom edge (1047 device pixels), which
// at 2x falls inside one of Qt's pixels.
TEST(MenuOnDesktop, OnXfcePanelTheFirstMenuIsWholeAndTheWindowKeepsClearOfThePanel)
{
    for (const int scale : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "at " << scale << "x");
        HostRig rig;
        START_DESKTOP(rig);
        if (!rig.session.startXfcePanel())
            GTEST_SKIP() << "xfce4-panel did not start";
        rig.program.storeText("recent", QStringLiteral("524901,1496747"));
        rig.program.setEnvironment(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
        ASSERT_TRUE(rig.startProgram(2, 10, false)) << rig.program.log().toStdString();
        // The panel holds the one icon and nothing else to see.
        const QRect panel = XWindow(rig.session, rig.session.trayWindow()).frame();
        const QRect area = rig.session.workArea();
        QRect icon;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return (icon = rig.session.inkWithin(panel.adjusted(2, 2, -2, -2))).width() >= 16;
            },
            10000))
            << "the icon is in the panel";
        // Clicked once the panel has settled it: the same ink twice, half a second
        // apart (a click in the moment the icon first shows reaches the panel, not it).
        QRect before;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                before = std::exchange(icon, rig.session.inkWithin(panel.adjusted(2, 2, -2, -2)));
                QTest::qWait(500);
                return icon == before;
            },
            10000));
        const QPoint middle = icon.center();

        const auto first = rightClickMenu(rig, middle);
        ASSERT_TRUE(first) << "the first right click opens the menu";
        const auto second = rightClickMenu(rig, middle);
        ASSERT_TRUE(second);
        std::cout << "xfce4-panel at " << scale << "x, menu: first " << first->width() << "x"
                  << first->height() << ", second " << second->width() << "x" << second->height()
                  << "\n";
        EXPECT_GE(second->height(), 9 * 20) << "eleven items, two of them lines";
        EXPECT_EQ(first->size(), second->size()) << "the first menu is as whole as the next";

        rig.session.run(QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QString::number(middle.x()), QString::number(middle.y()),
                QStringLiteral("click"), QStringLiteral("1")});
        const auto frame = rig.slidIn();
        ASSERT_TRUE(frame) << rig.program.log().toStdString();
        std::cout << "window " << frame->right() << "," << frame->bottom() << ", work area "
                  << area.right() << "," << area.bottom() << "\n";
        EXPECT_LE(frame->bottom(), area.bottom()) << "the panel stays in sight";
        EXPECT_LE(frame->right(), area.right());
        // Qt places in its own pixels: at 2x an odd edge leaves one device pixel.
        const QPoint gap = rig.corner(frame->size()) - frame->topLeft();
        EXPECT_LE(gap.x(), scale - 1);
        EXPECT_LE(gap.y(), scale - 1);
    }
}

// A Wayland session's X server names no work area, and the bar is the
// compositor's own: the point the host's click names tells where it is.
TEST(MenuOnDesktop, WithoutAWorkAreaTheWindowKeepsClearOfTheBarTheHostClickedIn)
{
    HostRig rig;
    if (!rig.session.ready())
        GTEST_SKIP() << rig.session.error().toStdString();
    ASSERT_TRUE(rig.session.startCompositor());
    rig.program.setEnvironment(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-1"));
    ASSERT_TRUE(rig.startWithHost()) << rig.program.log().toStdString();
    // A bar of 24 pixels at the bottom, clicked in its middle.
    rig.itemCall("Activate", {1900, 1067});
    const auto frame = rig.slidIn();
    ASSERT_TRUE(frame) << rig.program.log().toStdString();
    EXPECT_EQ(frame->right(), X11Session::screen().right());
    EXPECT_EQ(frame->bottom(), 1079 - 25);
    EXPECT_TRUE(rig.popup().frameExtents().isEmpty()) << "frameless";
}

// Before any host has named a point (here: no tray at all, so the program
// stands in for it with a show of its own, as a scheduled show would come),
// the window keeps clear of a bar at the bottom.
TEST(MenuOnDesktop, WithoutAWorkAreaOrAPointTheWindowKeepsClearOfABarAtTheBottom)
{
    HostRig rig;
    if (!rig.session.ready())
        GTEST_SKIP() << rig.session.error().toStdString();
    ASSERT_TRUE(rig.session.startCompositor());
    rig.program.setEnvironment(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-1"));
    ASSERT_TRUE(rig.startProgram(2, 10, false));
    const auto frame = rig.slidIn(40000);
    ASSERT_TRUE(frame) << rig.program.log().toStdString();
    EXPECT_EQ(frame->right(), X11Session::screen().right());
    EXPECT_EQ(frame->bottom(), X11Session::screen().bottom() - 48);
    EXPECT_TRUE(rig.popup().frameExtents().isEmpty()) << "frameless";
}

} // namespace
} // namespace x11test
