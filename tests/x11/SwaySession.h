#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace x11test {

// sway on a headless output with swaybar (a StatusNotifierItem host) along
// the bottom and XWayland, on a session bus of its own. sway refuses to run
// as root, so it, and everything that talks to it, runs as kUser.
class SwaySession {
public:
    static constexpr const char *kUser = "nobody";

    SwaySession();
    ~SwaySession();
    SwaySession(const SwaySession &) = delete;
    SwaySession &operator=(const SwaySession &) = delete;

    // False (with the reason) when the tools are missing or sway did not start.
    bool ready() const { return m_error.isEmpty(); }
    const QString &error() const { return m_error; }

    // The command prefix that runs a program as kUser inside this session.
    QStringList asUser() const;
    // Runs one tool as kUser inside this session; its standard output.
    QString run(const QStringList &command) const;
    // Hands `folder` and all in it to kUser.
    static bool handOver(const QString &folder);

private:
    QTemporaryDir m_dir;
    QProcess m_sway;
    QString m_busAddress;
    QString m_display;
    QString m_error;
};

} // namespace x11test
