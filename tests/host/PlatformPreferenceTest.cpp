/*
 * Checks how PlatformPreference changes QT_QPA_PLATFORM for the program itself and takes the
 * change back on release(). Each row first sets up a session through SessionVariables, since the
 * choice depends on the process environment.
 */
#include "host/PlatformPreference.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace {

// Sets the session variables for one case and puts the old ones back.
class SessionVariables {
public:
    SessionVariables(const char *platform, const char *wayland, const char *display)
    {
        assign("QT_QPA_PLATFORM", platform);
        assign("WAYLAND_DISPLAY", wayland);
        assign("DISPLAY", display);
    }
    ~SessionVariables()
    {
        for (const auto &[name, value] : m_saved) {
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
    }

private:
    void assign(const char *name, const char *value)
    {
        // Saved before the change below. A null array stands for "was not set", so the destructor
        // can remove the variable instead of leaving it empty.
        m_saved.emplace_back(name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
        if (value)
            qputenv(name, QByteArray(value));
        else
            qunsetenv(name);
    }
    // Holds the name pointers, not copies, so the names have to outlive the object; the string
    // literals used here do.
    std::vector<std::pair<const char *, QByteArray>> m_saved;
};

TEST(PlatformPreference, AWaylandSessionWithXWaylandRunsOnXWayland)
{
    const struct {
        const char *platform;
        const char *wayland;
        const char *display;
        const char *chosen;
    } cases[] = {
        {nullptr, "wayland-0", ":0", "xcb;wayland"},
        {"wayland", "wayland-0", ":0", "wayland"}, // the user's choice stands
        {nullptr, "wayland-0", nullptr, nullptr}, // no XWayland
        {nullptr, nullptr, ":0", nullptr}, // an X11 session
    };
    // Building a std::string from a null pointer is undefined, so unset values need a printable
    // text.
    const auto shown = [](const char *value) { return value ? value : "(unset)"; };
    for (const auto &c : cases) {
        SCOPED_TRACE(
            std::string(shown(c.platform)) + " " + shown(c.wayland) + " " + shown(c.display));
        // Declared before the preference and therefore destroyed after it, so the old variables
        // come back last, whatever the preference does at its end.
        SessionVariables session(c.platform, c.wayland, c.display);
        host::PlatformPreference preference;
        // A null expectation becomes an empty array, which equals what qgetenv gives for an unset
        // variable.
        EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), QByteArray(c.chosen));
        preference.release();
        EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), QByteArray(c.platform))
            << "children see the session as it is";
    }
}

} // namespace
