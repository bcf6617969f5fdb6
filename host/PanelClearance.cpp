/*
 * Estimates the space a panel takes when the reported work area equals the whole screen, from the
 * tray icon's position or a fixed bottom bar; any other work area is returned unchanged.
 */
#include "host/PanelClearance.h"

#include <algorithm>

namespace host {

QRect workAreaClearOfPanel(
    const QRect &workArea, const QRect &screen, std::optional<QPoint> icon, bool noWorkArea)
{
    if (noWorkArea && !icon && workArea == screen)
        return workArea.adjusted(0, 0, 0, -kUnknownBarHeight);
    if (!icon || workArea != screen || !screen.contains(*icon))
        return workArea;
    const int toLeft = icon->x() - screen.left();
    const int toRight = screen.right() - icon->x();
    const int toTop = icon->y() - screen.top();
    const int toBottom = screen.bottom() - icon->y();
    const int nearest = std::min({toLeft, toRight, toTop, toBottom});
    // The icon's pixel is the middle of the band: with screen.bottom() at 1079 and the icon at y
    // 1063, nearest is 16, so 33 rows go and the new bottom is 1046. Ties are settled below in the
    // order bottom, top, right, left.
    const int band = 2 * nearest + 1;
    QRect clear = screen;
    if (nearest == toBottom)
        clear.setBottom(screen.bottom() - band);
    else if (nearest == toTop)
        clear.setTop(screen.top() + band);
    else if (nearest == toRight)
        clear.setRight(screen.right() - band);
    else
        clear.setLeft(screen.left() + band);
    return clear;
}

} // namespace host
