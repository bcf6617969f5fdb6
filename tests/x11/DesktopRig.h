#pragma once

#include "ProgramRun.h"
#include "X11Session.h"
#include "XWindow.h"

#include <optional>

// Skips the test when the desktop tools are missing; starts the window manager.
#define START_DESKTOP(rig)                                                                         \
    if (!(rig).session.ready()) {                                                                  \
        GTEST_SKIP() << (rig).session.error().toStdString();                                       \
    }                                                                                              \
    ASSERT_TRUE((rig).session.startWindowManager())

namespace x11test {

// One test desktop with the program on it, and what a user does and sees there.
struct DesktopRig {
    // Starts the program with a city, the display mode and interval; with
    // `waitForIcon`, until its icon stands in the tray.
    bool startProgram(int window, int update = 10, bool waitForIcon = true);
    // The program's icon in the tray, in screen coordinates; empty when none.
    QRect trayIcon() const;
    bool iconInTray() const { return !trayIcon().isEmpty(); }
    void clickTray(int button);
    XWindow popup() const { return XWindow::byTitle(session, QStringLiteral("App")); }
    // Waits until the popup is on the screen and has stopped moving; its
    // frame. Every frame seen on the way is kept in `slideFrames`.
    std::optional<QRect> slidIn(int timeoutMs = 10000);
    bool slidOut(int timeoutMs) const;
    // Where the frame of that outer size stands when shown: the work area's
    // bottom-right corner.
    QPoint corner(QSize size) const;
    QString activeWindow() const;
    // The program's popup menus on the screen.
    QStringList visibleMenus() const;

    X11Session session;
    ProgramRun program{session};
    QList<QRect> slideFrames;
};

} // namespace x11test
