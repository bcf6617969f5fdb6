#include "DesktopRig.h"

#include <QTest>

#include <gtest/gtest.h>

#include <iostream>
#include <string>

namespace x11test {
namespace {

constexpr int kMinuteMs = 60000;
constexpr int kAutoHideMs = 10000;

// The slide ended at the corner, never off the screen, and was level: every
// frame seen on the way had the same bottom edge.
void expectSlidToTheCorner(const DesktopRig &rig, const QRect &frame, const std::string &show)
{
    EXPECT_EQ(frame.topLeft(), rig.corner(frame.size())) << show;
    EXPECT_LE(frame.bottom(), X11Session::screen().bottom()) << show << ": never off the screen";
    for (const QRect &seen : std::as_const(rig.slideFrames))
        EXPECT_EQ(seen.bottom(), frame.bottom()) << show << ": the slide is level";
}

// Each show ends on its own after ten seconds: one ended by a click leaves
// its countdown running, and a show within those ten seconds goes on with it.
TEST(PopupOnDesktop, EveryShowEndsAtTheCornerOfTheWorkAreaWhereverThePanelIs)
{
    const int shows = std::max(qEnvironmentVariableIntValue("NIMBOLUX_X11_SHOWS"), 2);
    for (const auto edge : {X11Session::Edge::Bottom, X11Session::Edge::Top}) {
        const char *name = edge == X11Session::Edge::Bottom ? "bottom" : "top";
        SCOPED_TRACE(name);
        DesktopRig rig;
        START_DESKTOP(rig);
        ASSERT_TRUE(rig.session.startTray(edge));
        ASSERT_TRUE(rig.startProgram(2)) << rig.program.log().toStdString();
        for (int show = 0; show < shows; ++show) {
            rig.clickTray(1);
            const auto frame = rig.slidIn();
            ASSERT_TRUE(frame) << "show " << show << "\n" << rig.program.log().toStdString();
            std::cout << "panel " << name << ", show " << show << ": top-left " << frame->x() << ","
                      << frame->y() << ", seen on the way:";
            for (const QRect &seen : std::as_const(rig.slideFrames))
                std::cout << " " << seen.x() << "," << seen.y();
            std::cout << "\n";
            expectSlidToTheCorner(rig, *frame, "show " + std::to_string(show));
            EXPECT_TRUE(rig.slidOut(kAutoHideMs + 5000)) << "show " << show;
        }
    }
}

TEST(PopupOnDesktop, AScheduledShowLeavesTheKeyboardAndTheWindowSwitcherAlone)
{
    DesktopRig rig;
    START_DESKTOP(rig);
    ASSERT_TRUE(rig.session.startTray());
    ASSERT_TRUE(rig.startProgram(0, 1));
    const QString typing = rig.session.startTypingWindow();
    ASSERT_FALSE(typing.isEmpty());

    const auto frame = rig.slidIn(kMinuteMs + 15000);
    ASSERT_TRUE(frame) << rig.program.log().toStdString();
    expectSlidToTheCorner(rig, *frame, "the scheduled show");
    EXPECT_EQ(rig.activeWindow(), typing);

    const QString states = rig.popup().property("_NET_WM_STATE");
    for (const char *state : {"SKIP_TASKBAR", "SKIP_PAGER", "ABOVE"})
        EXPECT_TRUE(states.contains(QLatin1String(state))) << states.toStdString();

    // Alt+Tab has nothing to switch to but the window the user works in.
    rig.session.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("alt+Tab")});
    QTest::qWait(500);
    EXPECT_EQ(rig.activeWindow(), typing);
}

TEST(PopupOnDesktop, TheTrayMenuOpensWhileTheFixedSizeSettingsDialogIsOpen)
{
    DesktopRig rig;
    START_DESKTOP(rig);
    ASSERT_TRUE(rig.session.startTray());
    ASSERT_TRUE(rig.startProgram(2));
    rig.clickTray(3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rig.visibleMenus().isEmpty(); }, 5000));
    // "Настройки" is the third item from the end, above "Сайт программы" and "Выход".
    rig.session.run(QStringLiteral("xdotool"),
        {QStringLiteral("key"), QStringLiteral("Up"), QStringLiteral("Up"), QStringLiteral("Up"),
            QStringLiteral("Return")});
    XWindow dialog(rig.session, {});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            dialog = XWindow::byTitle(rig.session, QStringLiteral("Настройки"));
            return dialog.exists() && dialog.viewable() && rig.visibleMenus().isEmpty();
        },
        10000));
    const QString actions = dialog.property("_NET_WM_ALLOWED_ACTIONS");
    EXPECT_FALSE(actions.contains(QStringLiteral("MAXIMIZE"))) << actions.toStdString();
    // No minimise or maximise button (openbox lets every window be minimised
    // from its menu, whatever the window asks).
    const QStringList motif = dialog.property("_MOTIF_WM_HINTS").section(u'=', 1).split(u',');
    ASSERT_GE(motif.size(), 3);
    EXPECT_EQ(motif[2].trimmed().toUInt(nullptr, 16) & 0x60u, 0u) << motif[2].toStdString();

    // A click in the first second or two after the dialog appears is lost
    // (the debug build is still filling the dialog's lists then; the cause is
    // open): the user's click comes once the dialog is there to see.
    QTest::qWait(3000);
    rig.clickTray(3);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !rig.visibleMenus().isEmpty(); }, 5000))
        << "the open dialog leaves the tray menu usable";
    rig.session.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
}

// Twice the scale, as Qt is told it (QT_SCALE_FACTOR) and as the desktop
// tells it (Xft.dpi): framed without a compositor, frameless with one.
TEST(PopupOnDesktop, AtTwiceTheScaleTheWindowEndsAtTheCornerFramedAndFrameless)
{
    for (const bool compositor : {false, true}) {
        SCOPED_TRACE(compositor ? "Xft.dpi 192, compositor" : "QT_SCALE_FACTOR 2, no compositor");
        DesktopRig rig;
        START_DESKTOP(rig);
        ASSERT_TRUE(rig.session.startTray());
        if (compositor) {
            ASSERT_TRUE(rig.session.startCompositor());
            rig.session.run(QStringLiteral("xprop"),
                {QStringLiteral("-root"), QStringLiteral("-f"), QStringLiteral("RESOURCE_MANAGER"),
                    QStringLiteral("8s"), QStringLiteral("-set"),
                    QStringLiteral("RESOURCE_MANAGER"), QStringLiteral("Xft.dpi:\t192\n")});
        } else {
            rig.program.setEnvironment(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
        }
        ASSERT_TRUE(rig.startProgram(2));
        rig.clickTray(1);
        const auto frame = rig.slidIn();
        ASSERT_TRUE(frame) << rig.program.log().toStdString();
        std::cout << "2x, " << (compositor ? "compositor" : "no compositor") << ": " << frame->x()
                  << "," << frame->y() << " " << frame->width() << "x" << frame->height() << "\n";
        EXPECT_GT(frame->width(), 900) << "drawn at twice the size";
        expectSlidToTheCorner(rig, *frame, "the show");
        EXPECT_EQ(rig.popup().frameExtents().size() == 4, !compositor);
    }
}

TEST(PopupOnDesktop, TheWindowIsFramelessOnlyWhereACompositorRuns)
{
    for (const bool compositor : {false, true}) {
        SCOPED_TRACE(compositor ? "compositor" : "no compositor");
        DesktopRig rig;
        START_DESKTOP(rig);
        ASSERT_TRUE(rig.session.startTray());
        if (compositor) {
            ASSERT_TRUE(rig.session.startCompositor());
        }
        ASSERT_TRUE(rig.startProgram(2));
        rig.clickTray(1);
        ASSERT_TRUE(rig.slidIn());
        // A window the manager frames carries its frame's extents; the frameless
        // one is left to the program and carries none.
        const QList<int> extents = rig.popup().frameExtents();
        const int titleBar = extents.size() == 4 ? extents[2] : 0;
        EXPECT_EQ(titleBar > 0, !compositor) << "title bar " << titleBar;
    }
}

} // namespace
} // namespace x11test
