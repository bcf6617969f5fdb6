/*
 * Answers questions about the primary screen and the mouse from Qt, and hands web addresses to the
 * desktop. On a scaled screen the work area is taken from the window manager in device pixels and
 * converted here; otherwise, or when that area is missing or off the screen, Qt's own value
 * serves.
 */
#include "platform/QtDesktop.h"

#include "platform/Logging.h"
#include "platform/WindowManager.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QScreen>
#include <QStyleHints>

#include <cmath>

namespace platform {

QRect QtDesktop::workArea() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    // Qt rounds an odd edge of the device work area to the nearest of its own
    // pixels, which may lie over a panel; this rounds inwards instead.
    const std::optional<QRect> device = WindowManager::deviceWorkArea();
    const qreal ratio = screen->devicePixelRatio();
    if (!device || ratio == 1.0)
        return screen->availableGeometry();
    const QRect logicalScreen = screen->geometry();
    const QPoint origin = logicalScreen.topLeft();
    // The origin is taken as the same in both kinds of pixels; only the size is scaled.
    const QRect onScreen = device->intersected(QRect(origin, logicalScreen.size() * ratio));
    if (onScreen.isEmpty())
        return screen->availableGeometry();
    // At ratio 1.5 with origin 0, an area from 31 to 1080 becomes 21 to 720: 20.67 is rounded up
    // and 720 is exact.
    const auto inward = [&](int from, int to, int originAt) {
        return std::pair(originAt + int(std::ceil((from - originAt) / ratio)),
            originAt + int(std::floor((to - originAt) / ratio)));
    };
    const auto [left, right]
        = inward(onScreen.left(), onScreen.left() + onScreen.width(), origin.x());
    const auto [top, bottom]
        = inward(onScreen.top(), onScreen.top() + onScreen.height(), origin.y());
    // right and bottom are exclusive edges, while QRect's corners belong to the rectangle.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QRect QtDesktop::screenArea() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

bool QtDesktop::openUrl(const QUrl &url)
{
    if (!isWebAddress(url)) {
        qCWarning(lcPlatform) << "Refused to open a non-web address:" << url.toDisplayString();
        return false;
    }
    return QDesktopServices::openUrl(url);
}

int QtDesktop::doubleClickIntervalMs() const
{
    return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

} // namespace platform
