#pragma once

#include "LoopbackHttpServer.h"

#include <QElapsedTimer>
#include <QProcess>

namespace x11test {

class X11Session;

// The real nimbolux program on a test desktop, with its settings stored
// beforehand and a loopback server that answers as the forecast service.
class ProgramRun {
public:
    explicit ProgramRun(X11Session &session);
    ~ProgramRun();

    // Stores a setting before the start.
    void store(const char *name, int value);
    void storeText(const char *name, const QString &text);
    // A setting as the program left it; -1 when missing.
    int stored(const char *name) const;
    // Adds to the program's environment, or replaces a value in it.
    void setEnvironment(const QString &name, const QString &value);
    // A command the program is started through, such as one that changes the user.
    void setLauncher(const QStringList &launcher) { m_launcher = launcher; }
    // The loopback server that answers as the forecast service.
    testsupport::LoopbackHttpServer &service() { return m_server; }
    void start();
    bool waitForLog(const QString &text, int timeoutMs = 20000);
    const QString &log();
    const QString &output();
    // The forecast requests the loopback service has had.
    int forecastRequests() const;
    // Milliseconds since start().
    qint64 elapsedMs() const { return m_started.elapsed(); }

private:
    QString registryPath() const;

    X11Session &m_session;
    QProcessEnvironment m_extraEnvironment;
    QStringList m_launcher;
    testsupport::LoopbackHttpServer m_server;
    QProcess m_process;
    QString m_log;
    QString m_output;
    QElapsedTimer m_started;
};

} // namespace x11test
