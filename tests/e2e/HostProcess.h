#pragma once

#include "LoopbackHttpServer.h"

#include <QProcess>
#include <QTemporaryDir>

namespace e2e {

// A private desktop for real program processes: its own config and runtime
// folders, and one loopback server that plays both the forecast service and
// the analytics collector.
class Sandbox {
public:
    Sandbox();

    QString registryPath() const;
    // Stores a setting the way the program keeps it.
    void store(const char *name, int value);
    QProcessEnvironment environment() const;
    // The usage pings that have arrived, as their query texts.
    QStringList pings() const;

    testsupport::LoopbackHttpServer server;
    QString analyticsHost;

private:
    QTemporaryDir m_config;
    QTemporaryDir m_runtime;
};

// One run of the nimbolux binary, headless, with its log collected.
class HostProcess {
public:
    explicit HostProcess(const Sandbox &sandbox);
    ~HostProcess();

    void start();
    bool waitForLog(const QString &text, int timeoutMs = 15000);
    bool waitForStartUp() { return waitForLog(QStringLiteral("Start-up complete")); }
    bool waitForExit(int timeoutMs = 15000);
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }
    int exitCode() const { return m_process.exitCode(); }
    QProcess::ExitStatus exitStatus() const { return m_process.exitStatus(); }
    const QString &log();

private:
    QProcess m_process;
    QString m_log;
};

} // namespace e2e
