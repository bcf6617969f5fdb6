#pragma once

#include <QPoint>
#include <QRect>

#include <optional>

namespace host {

// The work area the window goes into. Where the desktop names none (XWayland
// offers no _NET_WORKAREA, so the whole screen counts as free) but the tray
// icon's place is known, the panel that holds the icon is taken off it: a
// band along the screen edge nearest the icon, reaching as far again beyond
// the icon as the icon is from the edge.
QRect workAreaClearOfPanel(const QRect &workArea, const QRect &screen, std::optional<QPoint> icon);

} // namespace host
