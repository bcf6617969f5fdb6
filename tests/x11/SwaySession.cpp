/*
 * Starts a headless sway desktop under another user account and runs commands in it. The
 * constructor prepares a folder, hands it to that user, starts sway inside its own D-Bus session
 * and waits for a file naming the bus and X display. asUser() turns these values into a command
 * prefix, which run() puts before each command. A set-up step that is found to fail leaves its
 * reason in m_error and ends the constructor.
 */
#include "SwaySession.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

namespace x11test {
namespace {

const QStringList kTools
    = {QStringLiteral("sway"), QStringLiteral("swaybar"), QStringLiteral("swaymsg"),
        QStringLiteral("Xwayland"), QStringLiteral("setpriv"), QStringLiteral("dbus-run-session")};

QStringList switchUser()
{
    // setpriv changes user and group and drops the supplementary groups, then runs the command
    // that follows.
    return {QStringLiteral("setpriv"),
        QStringLiteral("--reuid=") + QLatin1String(SwaySession::kUser),
        QStringLiteral("--regid=nogroup"), QStringLiteral("--clear-groups")};
}

} // namespace

SwaySession::SwaySession()
{
    for (const QString &tool : kTools) {
        if (QStandardPaths::findExecutable(tool).isEmpty()) {
            m_error = tool + QStringLiteral(" is not installed");
            return;
        }
    }
    const QString run = m_dir.filePath(QStringLiteral("run"));
    QDir().mkpath(run);
    QFile config(m_dir.filePath(QStringLiteral("config")));
    config.open(QIODevice::WriteOnly);
    // The session's bus and X display, written where the test reads them.
    config.write(QStringLiteral("xwayland enable\n"
                                "output HEADLESS-1 resolution 1920x1080\n"
                                "bar {\n position bottom\n status_command echo 12:00\n}\n"
                                "exec sh -c 'printf \"%s\\n%s\\n\" \"$DBUS_SESSION_BUS_ADDRESS\" "
                                "\"$DISPLAY\" > %1.part && mv %1.part %1'\n")
                     .arg(m_dir.filePath(QStringLiteral("session")))
                     .toUtf8());
    config.close();
    // A runtime directory must be open to its owner alone.
    QFile::setPermissions(run, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Comes after the config and runtime folder are made, because the change of owner covers what
    // exists at that time.
    if (!handOver(m_dir.path())) {
        m_error = QStringLiteral("could not hand the session's folder to ") + QLatin1String(kUser);
        return;
    }
    m_sway.setProgram(switchUser().first());
    // "env -i" empties the environment, so sway sees only the variables listed here and nothing of
    // the test's own desktop.
    m_sway.setArguments(switchUser().mid(1)
        + QStringList {QStringLiteral("env"), QStringLiteral("-i"),
            QStringLiteral("HOME=") + m_dir.path(), QStringLiteral("XDG_RUNTIME_DIR=") + run,
            QStringLiteral("WLR_BACKENDS=headless"), QStringLiteral("WLR_LIBINPUT_NO_DEVICES=1"),
            QStringLiteral("WLR_RENDERER=pixman"), QStringLiteral("PATH=/usr/bin:/bin"),
            QStringLiteral("dbus-run-session"), QStringLiteral("--"), QStringLiteral("sway"),
            QStringLiteral("-c"), config.fileName()});
    m_sway.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_sway.start();
    QFile session(m_dir.filePath(QStringLiteral("session")));
    if (!QTest::qWaitFor([&] { return session.exists(); }, 15000)
        || !session.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("sway did not start");
        return;
    }
    const QStringList lines = QString::fromUtf8(session.readAll()).split(QLatin1Char('\n'));
    // The first line is the bus and the second the display, such as ":0". value() gives an empty
    // string for a missing line, which the check below catches.
    m_busAddress = lines.value(0);
    m_display = lines.value(1);
    if (m_busAddress.isEmpty() || m_display.isEmpty())
        m_error = QStringLiteral("sway named no bus or X display");
}

SwaySession::~SwaySession()
{
    if (m_sway.state() == QProcess::NotRunning)
        return;
    // Ending sway ends its bar, XWayland and, through dbus-run-session, the bus.
    run({QStringLiteral("swaymsg"), QStringLiteral("exit")});
    // Killing is left for a sway that has not ended five seconds after the request.
    if (!m_sway.waitForFinished(5000))
        m_sway.kill();
    m_sway.waitForFinished(5000);
}

QStringList SwaySession::asUser() const
{
    const QString run = m_dir.filePath(QStringLiteral("run"));
    // The socket's name is not fixed, so it is looked up by pattern on each call. Sockets are
    // listed only with QDir::System.
    const QStringList sockets
        = QDir(run).entryList({QStringLiteral("sway-ipc.*.sock")}, QDir::System);
    return switchUser()
        + QStringList {QStringLiteral("env"), QStringLiteral("HOME=") + m_dir.path(),
            QStringLiteral("XDG_RUNTIME_DIR=") + run, QStringLiteral("WAYLAND_DISPLAY=wayland-1"),
            QStringLiteral("XDG_SESSION_TYPE=wayland"), QStringLiteral("DISPLAY=") + m_display,
            QStringLiteral("DBUS_SESSION_BUS_ADDRESS=") + m_busAddress,
            QStringLiteral("SWAYSOCK=") + run + QLatin1Char('/') + sockets.value(0)};
}

QString SwaySession::run(const QStringList &command) const
{
    const QStringList full = asUser() + command;
    QProcess tool;
    tool.start(full.first(), full.mid(1));
    // Waits at most ten seconds, then returns the standard output so far; the exit code is not
    // reported.
    tool.waitForFinished(10000);
    return QString::fromUtf8(tool.readAllStandardOutput());
}

bool SwaySession::handOver(const QString &folder)
{
    // Other accounts may list and enter the top folder, so the test can still reach the session
    // file once the owner has changed. The runtime folder inside keeps its own permissions.
    QFile::setPermissions(folder, QFile::permissions(folder) | QFile::ExeOther | QFile::ReadOther);
    return QProcess::execute(QStringLiteral("chown"),
               {QStringLiteral("-R"), QLatin1String(kUser) + QStringLiteral(":nogroup"), folder})
        == 0;
}

} // namespace x11test
