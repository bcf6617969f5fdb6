/*
 * Converts points by scaling their distance from the top-left corner of their screen. Both
 * directions share one helper, given the ratio or its inverse, but each finds the screen in its
 * own coordinates.
 */
#include "platform/DevicePixels.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace platform::DevicePixels {
namespace {

QPoint scaled(QPoint point, QPoint origin, qreal factor)
{
    // With the origin at (1920, 0) and a factor of 2, the point (2020, 50) is (100, 50) away,
    // which becomes (200, 100) and gives (2120, 100).
    const QPointF offset = QPointF(point - origin) * factor;
    return origin
        + QPoint(
            static_cast<int>(std::lround(offset.x())), static_cast<int>(std::lround(offset.y())));
}

} // namespace

QScreen *screenAt(QPoint device)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (QScreen *screen : screens) {
        const QRect logical = screen->geometry();
        // Only the size is scaled; the corner is already in device pixels.
        const QRect inDevice(logical.topLeft(), logical.size() * screen->devicePixelRatio());
        if (inDevice.contains(device))
            return screen;
    }
    return QGuiApplication::primaryScreen();
}

QPoint toDevice(QPoint logical)
{
    const QScreen *screen = QGuiApplication::screenAt(logical);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // With no screen at all the point comes back unchanged.
    return screen ? scaled(logical, screen->geometry().topLeft(), screen->devicePixelRatio())
                  : logical;
}

QPoint fromDevice(QPoint device)
{
    const QScreen *screen = screenAt(device);
    return screen ? scaled(device, screen->geometry().topLeft(), 1 / screen->devicePixelRatio())
                  : device;
}

} // namespace platform::DevicePixels
