#pragma once

namespace host {

// On a Wayland session with XWayland at hand, and unless the user chose a
// platform, the program runs on XWayland: a Wayland client cannot place its
// own window, and the popup must stand at the corner of the work area.
// Construct before the application object; release() once it exists, so
// programs started from here (the browser) see the session as it is.
class PlatformPreference {
public:
    PlatformPreference();
    void release();
    bool prefersXWayland() const { return m_applied; }

private:
    bool m_applied = false;
};

} // namespace host
