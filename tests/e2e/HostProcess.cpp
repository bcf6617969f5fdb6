/*
 * Runs the real program in a private environment and lets a test follow it through its log.
 * Sandbox prepares folders, settings and the loopback server and turns them into environment
 * variables; HostProcess copies that environment when constructed, so changes to analyticsHost
 * must come before it. Waiting keeps the test's event loop running, which both the child's output
 * and the in-process server depend on.
 */
#include "HostProcess.h"

#include "platform/FileRegistry.h"
#include "settings/TSettings.h"

#include <QFile>
#include <QTest>
#include <QUrlQuery>

namespace e2e {

Sandbox::Sandbox()
{
    // The XDG rules require a runtime folder that only its owner can use.
    QFile::setPermissions(
        m_runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    server.route(QStringLiteral("/collect"), testsupport::HttpResponse {});
    analyticsHost = QStringLiteral("127.0.0.1:%1").arg(server.port());
}

QString Sandbox::registryPath() const
{
    // Lies below the folder passed as XDG_CONFIG_HOME, so the test and the program use the same
    // file.
    return m_config.path() + QStringLiteral("/nimbolux/registry.reg");
}

void Sandbox::store(const char *name, int value)
{
    platform::FileRegistry registry(registryPath());
    settings::TSettings(registry).WriteInteger(QString::fromLatin1(name), value);
}

QProcessEnvironment Sandbox::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Inherited from the developer's session, these could reach a real display or change the
    // reported property.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "NIMBOLUX_ANALYTICS_PROPERTY"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    env.insert(QStringLiteral("NIMBOLUX_SERVICE_URL"), server.baseUrl());
    env.insert(QStringLiteral("NIMBOLUX_ANALYTICS_HOST"), analyticsHost);
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("nimbolux.host.debug=true"));
    return env;
}

QStringList Sandbox::pings() const
{
    QStringList queries;
    for (const auto &request : server.requests()) {
        // Forecast requests arrive at the same server and must not be counted.
        if (request.url.path() == u"/collect")
            queries << request.url.query();
    }
    return queries;
}

HostProcess::HostProcess(const Sandbox &sandbox)
{
    m_process.setProgram(QStringLiteral(NIMBOLUX_BINARY));
    m_process.setProcessEnvironment(sandbox.environment());
    m_process.setProcessChannelMode(QProcess::MergedChannels);
}

HostProcess::~HostProcess()
{
    // A run left alive would outlast its sandbox and could block the next start as a second
    // instance.
    if (isRunning()) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

void HostProcess::start()
{
    m_process.start();
    // The result is not passed on: a program that failed to start is not running, so waitForLog
    // then returns false without using up its time.
    m_process.waitForStarted(5000);
}

const QString &HostProcess::log()
{
    m_log += QString::fromUtf8(m_process.readAll());
    return m_log;
}

bool HostProcess::waitForLog(const QString &text, int timeoutMs)
{
    // The wait also ends when the process does, so a crash fails quickly. The text is then looked
    // up again, which picks up the last output and tells a match from a mere exit.
    return QTest::qWaitFor([&] { return log().contains(text) || !isRunning(); }, timeoutMs)
        && log().contains(text);
}

bool HostProcess::waitForExit(int timeoutMs)
{
    return QTest::qWaitFor([&] { return !isRunning(); }, timeoutMs);
}

} // namespace e2e
