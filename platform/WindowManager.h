#pragma once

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
    // True where a compositing manager draws translucent windows: on X11
    // while the screen's compositing-manager selection has an owner, on
    // Wayland always.
    static bool compositing();
};

} // namespace platform
