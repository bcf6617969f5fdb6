/*
 * Starts a systemd user unit by running systemctl and judging its exit, after checking that a user
 * instance and the tool are there.
 */
#include "platform/SystemdUserService.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace platform {
namespace {

constexpr int kSystemctlTimeoutMs = 5000;

} // namespace

SystemdUserService::SystemdUserService(QString socketUnit, QString runtimeFolder)
    : m_unit(std::move(socketUnit)),
      m_runtimeFolder(std::move(runtimeFolder))
{ }

bool SystemdUserService::start()
{
    if (m_runtimeFolder.isEmpty()
        || !QFileInfo::exists(m_runtimeFolder + QStringLiteral("/systemd/private")))
        return false;
    const QString systemctl = QStandardPaths::findExecutable(QStringLiteral("systemctl"));
    if (systemctl.isEmpty())
        return false;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(systemctl, {QStringLiteral("--user"), QStringLiteral("start"), m_unit});
    // Also false when systemctl could not be started. After a timeout the child is killed and
    // waited for, since a QProcess should not be destroyed while its process runs.
    if (!process.waitForFinished(kSystemctlTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    // An exit code means nothing after a crash, so the exit status is checked first.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QString SystemdUserService::description() const
{
    return QStringLiteral("systemd user unit %1").arg(m_unit);
}

} // namespace platform
