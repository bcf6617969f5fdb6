#pragma once

#include <QPoint>
#include <QRect>

#include <optional>

namespace host {

// The work area the window goes into. Where the desktop names none (XWayland
// offers no _NET_WORKAREA, so the whole screen counts as free) but the tray
// icon's place is known, the panel that holds the icon is taken off it: a
// band along the screen edge nearest the icon, reaching as far again beyond
// the icon as the icon is from the edge. Where the desktop names no work area
// (`noWorkArea`, as under XWayland) and the icon's place is not known yet, a
// bar along the bottom edge, where swaybar and many others stand, is kept
// clear of by kUnknownBarHeight: without a point any guess is as good, and a
// window standing a little high covers nothing.
constexpr int kUnknownBarHeight = 48;

QRect workAreaClearOfPanel(
    const QRect &workArea, const QRect &screen, std::optional<QPoint> icon, bool noWorkArea);

} // namespace host
