/*
 * Runs the program as a child process against a local HTTP server and a settings file in the
 * session's configuration folder. Settings, extra environment and launcher must be set before
 * start(), which puts them together into the command. Afterwards log() and output() gather what
 * the program writes, and stored() reads the settings file anew.
 */
#include "ProgramRun.h"

#include "X11Session.h"
#include "platform/FileRegistry.h"
#include "settings/TSettings.h"

#include <QFile>
#include <QTest>

namespace x11test {

namespace {

const QString kForecastPath = QStringLiteral("/weather/api/index.php");

} // namespace

ProgramRun::ProgramRun(X11Session &session) : m_session(session)
{
    QFile reply(QStringLiteral(FORECAST_REPLY));
    reply.open(QIODevice::ReadOnly);
    m_server.route(
        kForecastPath, testsupport::HttpResponse {200, "text/xml; charset=utf-8", reply.readAll()});
    // start() names this same server as the analytics host, so /collect needs an answer here as
    // well.
    m_server.route(QStringLiteral("/collect"), testsupport::HttpResponse {});
}

ProgramRun::~ProgramRun()
{
    if (m_process.state() != QProcess::NotRunning) {
        // A polite end comes first, and kill() only after five seconds; the last wait lets the
        // process finish before QProcess is destroyed.
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }
}

void ProgramRun::store(const char *name, int value)
{
    // The same file that registryPath() names, in the session's own configuration folder.
    const QString path = m_session.environment().value(QStringLiteral("XDG_CONFIG_HOME"))
        + QStringLiteral("/nimbolux/registry.reg");
    platform::FileRegistry registry(path);
    settings::TSettings(registry).WriteInteger(QString::fromLatin1(name), value);
}

QString ProgramRun::registryPath() const
{
    return m_session.environment().value(QStringLiteral("XDG_CONFIG_HOME"))
        + QStringLiteral("/nimbolux/registry.reg");
}

void ProgramRun::storeText(const char *name, const QString &text)
{
    platform::FileRegistry registry(registryPath());
    settings::TSettings(registry).WriteText(QString::fromLatin1(name), text);
}

int ProgramRun::stored(const char *name) const
{
    platform::FileRegistry registry(registryPath());
    return settings::TSettings(registry).ReadInteger(QString::fromLatin1(name));
}

void ProgramRun::setEnvironment(const QString &name, const QString &value)
{
    m_extraEnvironment.insert(name, value);
}

void ProgramRun::start()
{
    QProcessEnvironment env = m_session.environment();
    env.insert(QStringLiteral("NIMBOLUX_SERVICE_URL"), m_server.baseUrl());
    env.insert(QStringLiteral("NIMBOLUX_ANALYTICS_HOST"),
        QStringLiteral("127.0.0.1:%1").arg(m_server.port()));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("nimbolux.host.debug=true"));
    // The X keyboard library hands strndup buffers without a terminating zero,
    // which is allowed; strict checks would stop the program at start.
    env.insert(QStringLiteral("ASAN_OPTIONS"),
        env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":strict_string_checks=0"));
    // Inserted last, so a value from setEnvironment() wins over those set above.
    env.insert(m_extraEnvironment);
    m_process.setProcessEnvironment(env);
    // With the launcher {"env", "A=1"} the program is "env" and its arguments are "A=1" and the
    // binary; without a launcher the binary itself comes first.
    const QStringList command = m_launcher + QStringList {QStringLiteral(NIMBOLUX_BINARY)};
    m_process.setProgram(command.first());
    m_process.setArguments(command.mid(1));
    // Started before the process, so elapsedMs() includes the launch.
    m_started.start();
    m_process.start();
    m_process.waitForStarted(5000);
}

int ProgramRun::forecastRequests() const
{
    int count = 0;
    for (const testsupport::HttpRequest &request : m_server.requests())
        count += request.url.path() == kForecastPath ? 1 : 0;
    return count;
}

const QString &ProgramRun::log()
{
    // Reading empties the process's buffer, so the text is added to what earlier calls gathered.
    m_log += QString::fromUtf8(m_process.readAllStandardError());
    return m_log;
}

const QString &ProgramRun::output()
{
    m_output += QString::fromUtf8(m_process.readAllStandardOutput());
    return m_output;
}

bool ProgramRun::waitForLog(const QString &text, int timeoutMs)
{
    // The log is searched from its beginning, so a text written before this call counts at once.
    // qWaitFor() handles events between looks.
    return QTest::qWaitFor([&] { return log().contains(text); }, timeoutMs);
}

} // namespace x11test
