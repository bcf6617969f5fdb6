#include "host/PanelClearance.h"

#include <gtest/gtest.h>

namespace {

const QRect kScreen(0, 0, 1920, 1080);

struct ClearanceCase {
    const char *desktop;
    QRect workArea;
    std::optional<QPoint> icon;
    QRect expected;
    bool noWorkArea = true; // as under XWayland
};

TEST(PanelClearance, TakesThePanelOffOnlyWhereTheDesktopNamesNoWorkArea)
{
    // A bar of 24 pixels with the icon in its middle, 12 pixels from the edge.
    const ClearanceCase cases[] = {
        {"bar at the bottom", kScreen, QPoint(1900, 1067), QRect(0, 0, 1920, 1055)},
        {"bar at the top", kScreen, QPoint(1900, 12), QRect(0, 25, 1920, 1055)},
        {"bar on the right", kScreen, QPoint(1907, 500), QRect(0, 0, 1895, 1080)},
        {"bar on the left", kScreen, QPoint(12, 500), QRect(25, 0, 1895, 1080)},
        // Before a host has clicked: clear of a bar at the bottom, whatever its height.
        {"icon not known", kScreen, std::nullopt,
            QRect(0, 0, 1920, 1080 - host::kUnknownBarHeight)},
        {"icon not known, a desktop without panels", kScreen, std::nullopt, kScreen, false},
        {"icon off the screen", kScreen, QPoint(2500, 1067), kScreen},
        {"work area named", QRect(0, 0, 1920, 1048), QPoint(1900, 1067), QRect(0, 0, 1920, 1048)},
        {"work area named, icon not known", QRect(0, 0, 1920, 1048), std::nullopt,
            QRect(0, 0, 1920, 1048)},
    };
    for (const ClearanceCase &c : cases) {
        EXPECT_EQ(host::workAreaClearOfPanel(c.workArea, kScreen, c.icon, c.noWorkArea), c.expected)
            << c.desktop;
    }
}

} // namespace
