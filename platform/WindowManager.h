#pragma once

#include <QMargins>
#include <QRect>

#include <optional>

class QWidget;

namespace platform {

// What the desktop's window manager is told about the popup window, and what
// the program asks of it. On X11 the hints go on the window itself; on other
// platforms Qt's own window flags are all there is.
class WindowManager {
public:
    // Before each mapping (the manager reads these when the window maps): the
    // window stays off the taskbar and the pager and keeps the position the
    // program gives it.
    static void prepareToMap(QWidget &window);
    // The frame the manager will put around the window, asked of it before
    // the window maps (Qt learns it only after): on X11 through
    // _NET_REQUEST_FRAME_EXTENTS, waiting a moment for the answer; none for a
    // frameless window or where the manager does not offer it. In Qt's pixels.
    static QMargins expectedFrame(QWidget &window);
    // Moves the shown, managed window's frame to `frame`, in Qt's pixels. On
    // X11 the manager is asked as a pager asks (_NET_MOVERESIZE_WINDOW),
    // which KWin does not hold inside the work area as it holds a window's
    // own moves; the frame's bottom-right corner goes where `frame` has it,
    // to the screen's pixel (at a scale a frame need not be a whole number
    // of Qt's pixels). Elsewhere the window moves itself.
    static void moveFrame(QWidget &window, const QRect &frame);
    // True where a compositing manager draws translucent windows: on X11
    // while the screen's compositing-manager selection has an owner, on
    // Wayland and XWayland always.
    static bool compositing();
    // True for an X11 window in a Wayland session (XWayland): the compositor
    // manages X windows as its own, which composites them, centres the
    // floating ones and gives each new one the keyboard.
    static bool underXWayland();
    // The current desktop's work area as the manager publishes it
    // (_NET_WORKAREA), in the server's pixels; nullopt where there is none.
    static std::optional<QRect> deviceWorkArea();
};

} // namespace platform
