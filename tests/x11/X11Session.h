#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace x11test {

// A desktop of its own for one test: an Xvfb screen of 1920 x 1080, a private
// session bus, and on request a window manager, a panel with a tray, a
// compositor and a notification daemon. Everything it starts ends with it.
class X11Session {
public:
    enum class Edge { Bottom, Top };
    static constexpr int kPanelHeight = 32;

    X11Session();
    ~X11Session();

    // False (with the reason) when the tools are missing or the server did not start.
    bool ready() const { return m_error.isEmpty(); }
    const QString &error() const { return m_error; }

    QProcessEnvironment environment() const;
    const QString &busAddress() const { return m_busAddress; }
    // A second private bus that stands in for the system bus: programs
    // started from now on get it as DBUS_SYSTEM_BUS_ADDRESS.
    bool startSystemBus();
    const QString &systemBusAddress() const { return m_systemBusAddress; }
    // The window manager the tests run under: $NIMBOLUX_X11_WM (openbox,
    // xfwm4, mutter or kwin_x11), openbox by default.
    static QString windowManager();
    bool startWindowManager();
    // A panel along `edge` that holds a tray (XEmbed).
    bool startTray(Edge edge = Edge::Bottom);
    // xfce4-panel along the bottom edge with its notification area alone,
    // which hosts StatusNotifierItems (and XEmbed icons); false when it is
    // not installed or did not come up.
    bool startXfcePanel();
    bool startCompositor();
    bool startNotificationDaemon();
    // A bus monitor that records every message; its text so far.
    bool startBusMonitor();
    QString busLog();
    // An ordinary window that takes the keyboard; its X id.
    QString startTypingWindow();

    // Runs one X tool on this display; its standard output.
    QString run(const QString &program, const QStringList &arguments) const;
    QRect workArea() const;
    static QRect screen() { return {0, 0, 1920, 1080}; }
    // The smallest rectangle that holds every pixel of `area` (on the screen)
    // whose colour differs from the area's top-left pixel; empty when none does.
    QRect inkWithin(const QRect &area) const;
    // The tray panel's window (trayer's or xfce4-panel's), empty without one.
    QString trayWindow() const;

private:
    QProcess &spawn(const QString &program, const QStringList &arguments);
    bool waitFor(const std::function<bool()> &condition, int timeoutMs = 30000) const;

    QString m_error;
    QString m_display;
    QProcess *m_server = nullptr;
    QString m_busAddress;
    QString m_systemBusAddress;
    QTemporaryDir m_home;
    std::vector<std::unique_ptr<QProcess>> m_processes;
    QProcess *m_monitor = nullptr;
    QString m_monitorLog;
};

} // namespace x11test
