/*
 * Runs the program on sway's XWayland and checks its icon in swaybar, the place of its scheduled
 * window, the keyboard focus and its menu. SwaySession supplies the desktop and the command prefix
 * that programs are started with, while DesktopRig supplies the program with its stored settings
 * and home. The helpers turn the text of xwininfo and the JSON of swaymsg into rectangles and name
 * lists for the checks. The steps depend on each other: the item name found on the bus early on is
 * the destination of the menu call near the end.
 */
#include "DesktopRig.h"
#include "SwaySession.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

namespace x11test {
namespace {

// A top-level X window of the program on sway's XWayland, by its title's
// pattern ("App" for the forecast window, "Nimbolux" for its menu).
std::optional<QRect> programWindow(const SwaySession &sway, const QString &title)
{
    // -children lists the direct children of the root window, so the first position on each line
    // is already in screen coordinates.
    const QString tree = sway.run(
        {QStringLiteral("xwininfo"), QStringLiteral("-root"), QStringLiteral("-children")});
    // The title goes in unescaped, as a pattern. A line with "App": ("nimbolux" "Nimbolux")
    // 400x300+1500+700 captures 400, 300, 1500 and 700.
    const QRegularExpression line(QLatin1Char('"') + title
        + QStringLiteral("\": \\(\"nimbolux\".*\\)\\s+(\\d+)x(\\d+)\\+(-?\\d+)\\+(-?\\d+)"));
    for (const auto &match : line.globalMatch(tree)) {
        // The line gives the size before the position, while QRect takes the position first.
        const QRect rect(match.captured(3).toInt(), match.captured(4).toInt(),
            match.captured(1).toInt(), match.captured(2).toInt());
        // A window only one pixel wide or high is passed over, and the search goes on to the next
        // line with a matching title.
        if (rect.width() > 1 && rect.height() > 1)
            return rect;
    }
    return std::nullopt;
}

// sway's windows as its tree lists them: names of those focused, all names.
void windows(const QJsonObject &node, QStringList &focused, QStringList &all)
{
    // Nodes of other types, such as outputs and workspaces, are not listed themselves, but their
    // children are still walked.
    if (node.value(QStringLiteral("type")).toString() == u"con") {
        all << node.value(QStringLiteral("name")).toString();
        if (node.value(QStringLiteral("focused")).toBool())
            focused << all.last();
    }
    for (const char *children : {"nodes", "floating_nodes"}) {
        for (const QJsonValue child : node.value(QLatin1String(children)).toArray())
            windows(child.toObject(), focused, all);
    }
}

// sway with swaybar, the program on XWayland, driven from outside with
// swaymsg, xwininfo and D-Bus calls as swaybar makes them. A pointer click
// cannot be sent to swaybar on a headless output: the item's ContextMenu,
// called at the point swaybar passes, stands in for the right click.
TEST(SwayDesktop, TheIconIsInSwaybarItsMenuOpensAndAScheduledShowLeavesTheBarAndTheKeyboard)
{
    SwaySession sway;
    if (!sway.ready())
        GTEST_SKIP() << sway.error().toStdString();
    QProcess typing;
    const QStringList message = sway.asUser()
        + QStringList {QStringLiteral("xmessage"), QStringLiteral("the user's window")};
    // The prefix and the command form one list, so its first word is what gets started and the
    // rest are arguments. This window opens before the program does, so it has the keyboard by the
    // time the forecast appears.
    typing.start(message.first(), message.mid(1));

    DesktopRig rig;
    ASSERT_TRUE(rig.session.ready()) << rig.session.error().toStdString();
    rig.program.store("city", 27612);
    rig.program.store("window", 0);
    rig.program.store("update", 1);
    rig.program.storeText("recent", QStringLiteral("524901,1496747"));
    // The home is handed over after the settings are stored and before the program starts under
    // the same prefix as the xmessage above.
    ASSERT_TRUE(SwaySession::handOver(rig.session.environment().value(QStringLiteral("HOME"))));
    rig.program.setLauncher(sway.asUser());
    rig.program.start();
    ASSERT_TRUE(rig.program.waitForLog(QStringLiteral("Start-up complete")))
        << rig.program.log().toStdString();

    const QStringList watcher = {QStringLiteral("dbus-send"), QStringLiteral("--session"),
        QStringLiteral("--print-reply"), QStringLiteral("--dest=org.kde.StatusNotifierWatcher"),
        QStringLiteral("/StatusNotifierWatcher"),
        QStringLiteral("org.freedesktop.DBus.Properties.Get"),
        QStringLiteral("string:org.kde.StatusNotifierWatcher"),
        QStringLiteral("string:RegisteredStatusNotifierItems")};
    QString item;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Takes the bare bus name, such as org.kde.StatusNotifierItem-4321-1, out of the reply
            // and drops any object path behind it, so that it can serve as --dest later. No match
            // gives an empty string and another try.
            item = QRegularExpression(QStringLiteral("org\\.kde\\.StatusNotifierItem-[0-9-]+"))
                       .match(sway.run(watcher))
                       .captured();
            return !item.isEmpty();
        },
        10000))
        << "swaybar's watcher lists the icon";

    // The scheduled show, a minute after the start.
    const QJsonObject workspace = QJsonDocument::fromJson(
        sway.run({QStringLiteral("swaymsg"), QStringLiteral("-r"), QStringLiteral("-t"),
                     QStringLiteral("get_workspaces")})
            .toUtf8())
                                      .array()
                                      .at(0)
                                      .toObject()
                                      .value(QStringLiteral("rect"))
                                      .toObject();
    // The workspace leaves out the bar, so its lower end is the bar's first row: y 0 and height
    // 1057 give 1057.
    const int barTop = workspace.value(QStringLiteral("y")).toInt()
        + workspace.value(QStringLiteral("height")).toInt();
    ASSERT_LT(barTop, 1080) << "swaybar takes the bottom of the screen";
    std::optional<QRect> shown;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            shown = programWindow(sway, QStringLiteral("App"));
            // right() is the last column inside the rectangle, so 1919 means the window touches
            // the edge of a screen 1920 wide. Waiting for it, and not just for a window, makes
            // sure the position is read once it has got there.
            return shown && shown->right() == 1919;
        },
        75000))
        << rig.program.log().toStdString();
    std::cout << "sway: window " << shown->x() << "," << shown->y() << " " << shown->width() << "x"
              << shown->height() << ", bar from " << barTop << "\n";
    // bottom() is the last row inside: a window 300 high at y 757 ends at 1056 and just clears a
    // bar that begins at 1057.
    EXPECT_LT(shown->bottom(), barTop) << "the window stands clear of swaybar";
    QStringList focused, all;
    windows(QJsonDocument::fromJson(sway.run({QStringLiteral("swaymsg"), QStringLiteral("-r"),
                                                 QStringLiteral("-t"), QStringLiteral("get_tree")})
                                        .toUtf8())
                .object(),
        focused, all);
    // Comparing whole lists also rules out a second focused window.
    EXPECT_EQ(focused, QStringList {QStringLiteral("xmessage")}) << "the keyboard stays";
    // xwininfo has already found the window on the X side, so its absence from the tree means sway
    // does not manage it.
    EXPECT_FALSE(all.contains(QStringLiteral("App"))) << "not a window sway frames and places";

    // swaybar's right click: ContextMenu at the point on the bar.
    sway.run(
        {QStringLiteral("dbus-send"), QStringLiteral("--session"), QStringLiteral("--print-reply"),
            QStringLiteral("--dest=") + item, QStringLiteral("/StatusNotifierItem"),
            QStringLiteral("org.kde.StatusNotifierItem.ContextMenu"), QStringLiteral("int32:1905"),
            QStringLiteral("int32:1068")});
    std::optional<QRect> menu;
    // An EXPECT lets the test go on to end the typing window when no menu comes, and the check
    // below keeps the empty optional from being read.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return (menu = programWindow(sway, QStringLiteral("Nimbolux"))).has_value(); }, 5000))
        << "the menu opens";
    if (menu) {
        EXPECT_GE(menu->height(), 9 * 20) << "whole: the places too";
    }

    typing.terminate();
    typing.waitForFinished(5000);
}

} // namespace
} // namespace x11test
