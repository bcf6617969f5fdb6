/*
 * Brings up a headless X server and a private session bus in the constructor, adds the other
 * desktop programs on request, and looks at the result through xcb or command-line tools.
 * Long-lived programs go through spawn(), which hands them environment() as it stands at that
 * moment and appends them to m_processes, the list the destructor ends. The start methods do not
 * take a running process as success: they poll with waitFor() until the program's effect shows,
 * such as an owned selection or a smaller work area. A failure in the constructor leaves a text in
 * m_error, so ready() has to be asked before anything else is used.
 */
#include "X11Session.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QStandardPaths>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <unistd.h>

namespace x11test {
namespace {

// Checked by the constructor, so a missing one fails the session at once. Programs that only some
// tests need, such as trayer, dunst or xcompmgr, are not listed; when one of those is missing, its
// start method returns false after its wait runs out.
const QStringList kTools {QStringLiteral("Xvfb"), QStringLiteral("dbus-daemon"),
    QStringLiteral("xdotool"), QStringLiteral("xprop"), QStringLiteral("xwininfo")};

// Asks the server on `display` over a connection of its own; false when none opens.
bool askServer(const QString &display, const std::function<bool(xcb_connection_t *)> &question)
{
    // xcb_connect() returns an object even when it fails. The error check therefore decides
    // whether the question is put at all, and the disconnect is due in both cases.
    xcb_connection_t *connection = xcb_connect(display.toLatin1().constData(), nullptr);
    const bool answer = !xcb_connection_has_error(connection) && question(connection);
    xcb_disconnect(connection);
    return answer;
}

// xcb allocates replies with malloc and leaves them to the caller, so they need free() rather than
// delete. A null reply is fine, as unique_ptr then calls no deleter.
template<typename Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t internAtom(xcb_connection_t *connection, const QByteArray &name)
{
    // The 0 asks the server to create the atom when nobody has used the name yet. A selection that
    // was never claimed so gets a valid atom without an owner, instead of none, which the next
    // request would be refused for.
    const Owned<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection,
            xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.constData()),
            nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t {XCB_ATOM_NONE};
}

// True while some client owns the selection `name` on `display`.
bool selectionOwned(const QString &display, const QByteArray &name)
{
    return askServer(display, [&](xcb_connection_t *connection) {
        // A request the server refuses gives a null reply, which counts as not owned; a polling
        // caller then simply asks again.
        const Owned<xcb_get_selection_owner_reply_t> owner(
            xcb_get_selection_owner_reply(connection,
                xcb_get_selection_owner(connection, internAtom(connection, name)), nullptr),
            &std::free);
        return owner && owner->owner != XCB_WINDOW_NONE;
    });
}

// True while the root window of `display` carries the property `name`.
bool rootHasProperty(const QString &display, const QByteArray &name)
{
    return askServer(display, [&](xcb_connection_t *connection) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        // One unit of data is enough, because only the type is looked at: the server answers with
        // type None when the property does not exist. The first 0 leaves the property in place
        // after the read.
        const Owned<xcb_get_property_reply_t> property(
            xcb_get_property_reply(connection,
                xcb_get_property(connection, 0, root, internAtom(connection, name),
                    XCB_GET_PROPERTY_TYPE_ANY, 0, 1),
                nullptr),
            &std::free);
        return property && property->type != XCB_ATOM_NONE;
    });
}

} // namespace

// The order matters: the bus starts after m_display is set, so it and the services it launches
// inherit the right DISPLAY. Each failure returns or ends with m_error set, and m_server stays
// null until a server has answered.
X11Session::X11Session()
{
    // The window manager's name can come from the environment, so it is checked along with the
    // fixed tools, before any process is started.
    for (const QString &tool : kTools + QStringList {windowManager()}) {
        if (QStandardPaths::findExecutable(tool).isEmpty()) {
            m_error = tool + QStringLiteral(" is not installed");
            return;
        }
    }
    // Each session on a display of its own, never one just given up: a
    // server refuses a display another holds (and ends), and names its own
    // once it accepts connections. It never resets: by default a server
    // resets when its last client leaves and drops every client still
    // connecting, so a window manager that connects while a look at the
    // server ends could not open the display.
    static int next = 40 + getpid() % 300;
    // The counter is shared by all sessions of this test process and moves on with each try.
    // Process id 1234 gives 40 + 34 = 74, so the first try is :74 and, if that is taken, the next
    // is :75.
    for (int tries = 0; tries < 40 && m_display.isEmpty(); ++tries) {
        const QString display = QStringLiteral(":%1").arg(next++);
        QProcess &server = spawn(QStringLiteral("Xvfb"),
            {display, QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                QStringLiteral("0"), QStringLiteral("1920x1080x24"), QStringLiteral("-nolisten"),
                QStringLiteral("tcp"), QStringLiteral("-noreset")});
        // waitForReadyRead() returns false when the server exits or stays silent for 30 s, so a
        // server that refused the display ends this loop without a line.
        while (!server.canReadLine() && server.waitForReadyRead(30000)) { }
        // The server prints its number without the colon: for ":74" the line has to be "74".
        if (server.canReadLine() && server.readLine().trimmed() == display.mid(1).toLatin1()) {
            m_display = display;
            m_server = &server;
        }
    }
    if (m_display.isEmpty()) {
        m_error = QStringLiteral("no X server could be started");
        return;
    }
    // With --nofork the daemon stays the direct child of this QProcess, so the destructor's
    // terminate() reaches it. --print-address puts the address on standard output, where the next
    // lines read it.
    QProcess &bus = spawn(QStringLiteral("dbus-daemon"),
        {QStringLiteral("--session"), QStringLiteral("--nofork"),
            QStringLiteral("--print-address")});
    if (bus.waitForReadyRead(10000))
        m_busAddress = QString::fromUtf8(bus.readLine()).trimmed();
    if (m_busAddress.isEmpty())
        m_error = QStringLiteral("no session bus could be started");
}

X11Session::~X11Session()
{
    // The last started first: clients before the server.
    for (auto it = m_processes.rbegin(); it != m_processes.rend(); ++it) {
        (*it)->terminate();
        // A process gets 3 s to end on its own before it is killed. The last wait collects a
        // killed one, and returns at once when the process has already finished.
        if (!(*it)->waitForFinished(3000))
            (*it)->kill();
        (*it)->waitForFinished(3000);
    }
}

// Built afresh from the members on each call, so a program sees only what was known when it
// started. The X server itself, for one, is spawned while m_display and m_busAddress are still
// empty.
QProcessEnvironment X11Session::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without this, toolkits that prefer Wayland could open their windows on the desktop the tests
    // are run from.
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("DISPLAY"), m_display);
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_busAddress);
    // Until startSystemBus() has succeeded, programs keep whatever system bus the surrounding
    // environment names.
    if (!m_systemBusAddress.isEmpty())
        env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_systemBusAddress);
    // A temporary home keeps the programs away from the settings of whoever runs the tests.
    env.insert(QStringLiteral("HOME"), m_home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.path() + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.path());
    env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("x11"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return env;
}

// A program that cannot be started is not reported here: the process is stored all the same, in
// state NotRunning, and the caller notices when its condition never comes true. The reference
// stays valid for the life of the session, because a growing vector moves only the unique_ptrs,
// not the processes.
QProcess &X11Session::spawn(const QString &program, const QStringList &arguments)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment());
    process->setProgram(program);
    process->setArguments(arguments);
    // Both modes leave standard output readable, which the bus address, busLog() and the window
    // manager's warning depend on. They differ in standard error: it is kept apart for the two bus
    // programs and passed on to the test's own for the others.
    process->setProcessChannelMode(program == u"dbus-daemon" || program == u"dbus-monitor"
            ? QProcess::SeparateChannels
            : QProcess::ForwardedErrorChannel);
    process->start();
    process->waitForStarted(5000);
    m_processes.push_back(std::move(process));
    return *m_processes.back();
}

bool X11Session::waitFor(const std::function<bool()> &condition, int timeoutMs) const
{
    // qWaitFor() handles events between the checks, which is how QProcess states and output move
    // on during the wait. The condition runs many times, so it must bear being repeated.
    return QTest::qWaitFor(condition, timeoutMs);
}

// Blocks for at most 10 s. The exit code is not looked at: a tool that fails or cannot be started
// gives whatever it printed, often an empty string, so callers have to treat empty as no answer.
QString X11Session::run(const QString &program, const QStringList &arguments) const
{
    QProcess tool;
    tool.setProcessEnvironment(environment());
    tool.start(program, arguments);
    if (!tool.waitForFinished(10000))
        qWarning().noquote() << program << arguments.join(u' ') << "gave no answer in 10 s";
    return QString::fromUtf8(tool.readAllStandardOutput());
}

QString X11Session::windowManager()
{
    const QString chosen = qEnvironmentVariable("NIMBOLUX_X11_WM");
    // A variable that is set but empty counts as unset.
    return chosen.isEmpty() ? QStringLiteral("openbox") : chosen;
}

bool X11Session::startWindowManager()
{
    // Each as a session of its own would start it; compositing is left to
    // the tests that ask for a compositor where the manager lets it be.
    static const QHash<QString, QStringList> arguments {
        {QStringLiteral("openbox"), {QStringLiteral("--sm-disable")}},
        {QStringLiteral("xfwm4"), {QStringLiteral("--compositor=off")}},
        {QStringLiteral("mutter"), {QStringLiteral("--x11"), QStringLiteral("--replace")}},
        {QStringLiteral("kwin_x11"), {QStringLiteral("--replace")}},
    };
    const QString manager = windowManager();
    // Only managers in the table above can be started; another name returns false before anything
    // is spawned.
    if (!arguments.contains(manager) || QStandardPaths::findExecutable(manager).isEmpty())
        return false;
    const auto state = [](const QProcess &running) {
        return running.state() == QProcess::NotRunning
            ? QStringLiteral("ended with %1").arg(running.exitCode())
            : QStringLiteral("runs");
    };
    QProcess &process = spawn(manager, arguments.value(manager));
    // Every manager owns the manager selection and names itself on the root
    // window once it has taken over.
    waitFor([&] {
        // A manager that has ended stops the wait at once instead of using up the 30 s.
        return process.state() == QProcess::NotRunning
            || (selectionOwned(m_display, "WM_S0")
                && rootHasProperty(m_display, "_NET_SUPPORTING_WM_CHECK"));
    });
    // The wait ends on success, on exit or on timeout, so its result says too little and the state
    // is asked again.
    if (process.state() != QProcess::NotRunning && selectionOwned(m_display, "WM_S0"))
        return true;
    qWarning().noquote() << manager << "did not take over display" << m_display << "- it"
                         << state(process) << "and the server" << state(*m_server)
                         << "; it said:" << process.readAllStandardOutput();
    return false;
}

// Needs a running window manager, since it is the manager that turns the panel's strut into
// _NET_WORKAREA. Without one, workArea() gives the whole screen and the condition below is never
// met.
bool X11Session::startTray(Edge edge)
{
    const QStringList arguments {QStringLiteral("--edge"),
        edge == Edge::Bottom ? QStringLiteral("bottom") : QStringLiteral("top"),
        QStringLiteral("--align"), QStringLiteral("right"), QStringLiteral("--height"),
        QString::number(kPanelHeight), QStringLiteral("--widthtype"), QStringLiteral("pixel"),
        QStringLiteral("--width"), QStringLiteral("200"), QStringLiteral("--SetDockType"),
        QStringLiteral("true"), QStringLiteral("--SetPartialStrut"), QStringLiteral("true"),
        QStringLiteral("--expand"), QStringLiteral("false")};
    // trayer now and then comes up without taking the tray or its strut; a
    // fresh one then does.
    for (int attempt = 0; attempt < 3; ++attempt) {
        QProcess &tray = spawn(QStringLiteral("trayer"), arguments);
        if (waitFor(
                [&] {
                    // Owning the tray selection is not enough: the strut must count too, which
                    // leaves a work area of 1080 - 32 = 1048 pixels in height.
                    return selectionOwned(m_display, "_NET_SYSTEM_TRAY_S0")
                        && workArea().height() == screen().height() - kPanelHeight;
                },
                10000))
            return true;
        // The failed panel has to be gone before the next attempt, or two would compete for the
        // same selection and edge.
        tray.kill();
        tray.waitForFinished(3000);
    }
    return false;
}

bool X11Session::startXfcePanel()
{
    if (QStandardPaths::findExecutable(QStringLiteral("xfce4-panel")).isEmpty())
        return false;
    // The panel's settings, read by its settings daemon, which the session
    // bus starts with this home's folders; without them the panel asks how
    // to set itself up.
    const QString folder
        = m_home.path() + QStringLiteral("/config/xfce4/xfconf/xfce-perchannel-xml");
    QDir().mkpath(folder);
    QFile settings(folder + QStringLiteral("/xfce4-panel.xml"));
    if (!settings.open(QIODevice::WriteOnly))
        return false;
    // plugin-ids lists 1, which leads to plugin-1, the systray. The position belongs to the screen
    // and the size given here: 960 is half of 1920, and 1064 is 1080 less half of 32, so a change
    // to one calls for the other.
    settings.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=8;x=960;y=1064"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="length" type="uint" value="100"/>
      <property name="size" type="uint" value="32"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="systray"/>
  </property>
</channel>
)");
    // Closing writes out what is still buffered, so the file is complete before the panel starts.
    settings.close();
    spawn(QStringLiteral("xfce4-panel"), {});
    // Any loss of height in the work area will do here, while startTray() asks for exactly
    // kPanelHeight.
    return waitFor([&] {
        return selectionOwned(m_display, "_NET_SYSTEM_TRAY_S0") && !trayWindow().isEmpty()
            && workArea().height() < screen().height();
    });
}

bool X11Session::startSystemBus()
{
    // The session configuration: any client may own any name, as the fakes must.
    QProcess &bus = spawn(QStringLiteral("dbus-daemon"),
        {QStringLiteral("--session"), QStringLiteral("--nofork"),
            QStringLiteral("--print-address")});
    // A daemon that exits or prints nothing within 10 s leaves the address empty, which is what
    // the return value reports.
    if (bus.waitForReadyRead(10000))
        m_systemBusAddress = QString::fromUtf8(bus.readLine()).trimmed();
    return !m_systemBusAddress.isEmpty();
}

bool X11Session::startCompositor()
{
    spawn(QStringLiteral("xcompmgr"), {});
    // Only ownership is asked, so this is also true when a window manager that composites by
    // itself already holds the selection.
    return waitFor([&] { return selectionOwned(m_display, "_NET_WM_CM_S0"); });
}

bool X11Session::startNotificationDaemon()
{
    spawn(QStringLiteral("dunst"), {});
    return waitFor([&] {
        // The question goes to the bus, not to the notification service: NameHasOwner only
        // reports, whereas a message to the service's own name could make the bus start one.
        return run(QStringLiteral("dbus-send"),
            {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                QStringLiteral("--dest=org.freedesktop.DBus"), QStringLiteral("/"),
                QStringLiteral("org.freedesktop.DBus.NameHasOwner"),
                QStringLiteral("string:org.freedesktop.Notifications")})
            .contains(QStringLiteral("boolean true"));
    });
}

bool X11Session::startBusMonitor()
{
    m_monitor = &spawn(QStringLiteral("dbus-monitor"), {QStringLiteral("--session")});
    // The bus sends NameAcquired to a new connection, so its appearance in the log shows that the
    // monitor is connected and printing.
    return waitFor([&] { return busLog().contains(QStringLiteral("NameAcquired")); });
}

QString X11Session::busLog()
{
    // Reading empties the process's buffer, so the new text is added to m_monitorLog. Each call
    // returns everything since the monitor started; without a monitor the log stays empty.
    if (m_monitor)
        m_monitorLog += QString::fromUtf8(m_monitor->readAllStandardOutput());
    return m_monitorLog;
}

QString X11Session::startTypingWindow()
{
    spawn(QStringLiteral("xmessage"),
        {QStringLiteral("-name"), QStringLiteral("typing"), QStringLiteral("The user types here")});
    // Holds what the latest search found, so after a timeout it is either empty or the id of a
    // window that did not become active.
    QString id;
    waitFor([&] {
        id = run(QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                QStringLiteral("--classname"), QStringLiteral("^typing$")})
                 .trimmed();
        // The check for an empty id comes first, since an empty search result would otherwise
        // equal an empty answer from getactivewindow.
        return !id.isEmpty()
            && run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}).trimmed() == id;
    });
    return id;
}

QRect X11Session::workArea() const
{
    // _NET_WORKAREA(CARDINAL) = x, y, width, height[, ...]
    const QString text
        = run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_WORKAREA")});
    // "_NET_WORKAREA(CARDINAL) = 0, 0, 1920, 1048" gives four parts and the rectangle 1920 x 1048
    // at 0,0. Values for further desktops follow in the same list and are ignored.
    const QStringList parts = text.section(u'=', 1).split(u',', Qt::SkipEmptyParts);
    // Without the property xprop prints no equals sign, so the list is empty and the whole screen
    // counts as free.
    if (parts.size() < 4)
        return screen();
    return {parts[0].trimmed().toInt(), parts[1].trimmed().toInt(), parts[2].trimmed().toInt(),
        parts[3].trimmed().toInt()};
}

QRect X11Session::inkWithin(const QRect &area) const
{
    QRect ink;
    askServer(m_display, [&](xcb_connection_t *connection) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        // An image of the root window includes the windows shown on it. The server refuses an area
        // that reaches beyond the screen, and the result is then empty, just as for an area of one
        // colour.
        const Owned<xcb_get_image_reply_t> image(
            xcb_get_image_reply(connection,
                xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root,
                    static_cast<int16_t>(area.x()), static_cast<int16_t>(area.y()),
                    static_cast<uint16_t>(area.width()), static_cast<uint16_t>(area.height()), ~0u),
                nullptr),
            &std::free);
        // A screen of depth 24 has four bytes a pixel.
        if (!image || xcb_get_image_data_length(image.get()) != area.width() * area.height() * 4)
            return false;
        const auto *pixels = reinterpret_cast<const uint32_t *>(xcb_get_image_data(image.get()));
        // At depth 24 the top byte carries no colour, so it is masked out of each comparison. The
        // corner pixel is the reference, so the area should begin on plain background.
        const uint32_t background = pixels[0] & 0xffffff;
        for (int y = 0; y < area.height(); ++y) {
            for (int x = 0; x < area.width(); ++x) {
                // Uniting with an empty rectangle gives the pixel alone, and later pixels stretch
                // it. In an area at 100,50, a single differing pixel at x 3, y 2 yields a 1 x 1
                // rectangle at 103,52.
                if ((pixels[y * area.width() + x] & 0xffffff) != background)
                    ink |= QRect(area.x() + x, area.y() + y, 1, 1);
            }
        }
        return true;
    });
    return ink;
}

QString X11Session::trayWindow() const
{
    // Several windows may match; the first line of the answer is taken.
    return run(QStringLiteral("xdotool"),
        {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--classname"),
            QStringLiteral("^(panel|xfce4-panel)$")})
        .section(u'\n', 0, 0)
        .trimmed();
}

} // namespace x11test
