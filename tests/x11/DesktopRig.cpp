#include "DesktopRig.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>

namespace x11test {

bool DesktopRig::startProgram(int window, int update, bool waitForIcon)
{
    program.store("city", 27612);
    program.store("window", window);
    program.store("update", update);
    program.start();
    return program.waitForLog(QStringLiteral("Start-up complete"))
        && (!waitForIcon || QTest::qWaitFor([&] { return iconInTray(); }, 10000));
}

QRect DesktopRig::trayIcon() const
{
    const QString tray = session.trayWindow();
    if (tray.isEmpty())
        return {};
    // A line of the tree: 0x... "title": ("nimbolux" "nimbolux")  22x22+0+5  +1720+1053
    static const QRegularExpression icon(
        QStringLiteral("\\(\"nimbolux\" [^)]*\\)\\s+(\\d+)x(\\d+)\\S*\\s+\\+(-?\\d+)\\+(-?\\d+)"));
    const auto match = icon.match(session.run(
        QStringLiteral("xwininfo"), {QStringLiteral("-tree"), QStringLiteral("-id"), tray}));
    if (!match.hasMatch())
        return {};
    return {match.captured(3).toInt(), match.captured(4).toInt(), match.captured(1).toInt(),
        match.captured(2).toInt()};
}

void DesktopRig::clickTray(int button)
{
    // The X tools read the tray's tree while it changes now and then; a
    // click needs the icon found, never the screen's corner.
    QRect found;
    if (!QTest::qWaitFor([&] { return !(found = trayIcon()).isEmpty(); }, 5000))
        return;
    const QPoint icon = found.center();
    session.run(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QString::number(icon.x()), QString::number(icon.y()),
            QStringLiteral("click"), QString::number(button)});
}

std::optional<QRect> DesktopRig::slidIn(int timeoutMs)
{
    // A slide takes about 120 ms; the first painting of a debug build can
    // hold it up for longer than a look takes, so "stopped" means unmoved for
    // a while.
    constexpr int kAtRestMs = 400;
    QRect last;
    QElapsedTimer unmoved;
    slideFrames.clear();
    const bool shown = QTest::qWaitFor(
        [&] {
            const XWindow window = popup();
            if (!window.exists() || !window.viewable())
                return false;
            const QRect now = window.frame();
            if (now.isNull())
                return false;
            slideFrames << now;
            if (now != last || !unmoved.isValid())
                unmoved.start();
            last = now;
            return unmoved.elapsed() >= kAtRestMs;
        },
        timeoutMs);
    return shown ? std::optional(last) : std::nullopt;
}

bool DesktopRig::slidOut(int timeoutMs) const
{
    return QTest::qWaitFor([&] { return !popup().viewable(); }, timeoutMs);
}

QPoint DesktopRig::corner(QSize size) const
{
    const QRect area = session.workArea();
    return {area.right() + 1 - size.width(), area.bottom() + 1 - size.height()};
}

QString DesktopRig::activeWindow() const
{
    return session.run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}).trimmed();
}

QStringList DesktopRig::visibleMenus() const
{
    // A menu is a top-level window of the program on the screen that the
    // window manager leaves alone (the tray icon is one too, but inside the tray).
    QStringList menus;
    const QString topLevel = session.run(
        QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")});
    const QString ids = session.run(QStringLiteral("xdotool"),
        {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--classname"),
            QStringLiteral("nimbolux")});
    for (const QString &id : ids.split(u'\n', Qt::SkipEmptyParts)) {
        const QString hex = QStringLiteral("0x") + QString::number(id.toULongLong(), 16) + u' ';
        if (topLevel.contains(hex)
            && session.run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id})
                   .contains(QStringLiteral("Override Redirect State: yes")))
            menus << id;
    }
    return menus;
}

} // namespace x11test
