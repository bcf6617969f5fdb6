/*
 * Puts a ServiceKeeper together for a loopback address: what to start, a probe that tries a
 * connection, and a first wait of up to kStartLimit. The child gets its host and port from the
 * same parsed address as the probe, so the two agree. The caller must hold on to the keeper, as
 * the watch ends with it.
 */
#include "host/ServiceLifecycle.h"

#include "host/LocalServiceAddress.h"
#include "platform/BuildConfig.h"
#include "platform/ChildService.h"
#include "platform/SystemdUserService.h"
#include "platform/TcpProbe.h"

#include <QCoreApplication>
#include <QDir>

namespace host {
namespace {

using namespace std::chrono_literals;

// Covers the service's look for Open-Meteo (at most four seconds) and its
// catalogue.
constexpr auto kStartLimit = 10s;
constexpr auto kProbeLimit = 500ms;

QString usageFile()
{
    // Unset and empty both come back empty, and the home directory's default is used.
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty())
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/nimbolux/usage.sqlite");
}

std::unique_ptr<platform::ServiceStarter> childService(const LocalServiceAddress &address)
{
    return std::make_unique<platform::ChildService>(
        platform::ChildService::locate(QCoreApplication::applicationDirPath()),
        QStringList {QStringLiteral("--listen"), address.host, QStringLiteral("--port"),
            QString::number(address.port), QStringLiteral("--base-path"), address.basePath,
            QStringLiteral("--source"), QStringLiteral("auto"), QStringLiteral("--usage-file"),
            usageFile()});
}

} // namespace

std::unique_ptr<ServiceKeeper> keepForecastService(
    platform::Clock &clock, const QString &serviceUrl)
{
    const auto address = LocalServiceAddress::of(QUrl(serviceUrl));
    if (!address)
        return nullptr;
    ServiceKeeper::Starters starters;
    // The installed socket unit listens at the built-in address only.
    if (serviceUrl == platform::BuildConfig::builtInServiceUrl())
        starters.push_back(std::make_unique<platform::SystemdUserService>(
            QStringLiteral("nimbolux-service.socket"), qEnvironmentVariable("XDG_RUNTIME_DIR")));
    // Comes last, so the child is tried only when the socket was not added or brought no answer.
    starters.push_back(childService(*address));
    // The probe copies host and port because it outlives the local address.
    auto keeper = std::make_unique<ServiceKeeper>(
        clock,
        [host = address->host, port = address->port] {
            return platform::acceptsConnections(host, port, kProbeLimit);
        },
        std::move(starters));
    // The result is not needed: even with nothing answering, the keeper is returned and its watch
    // tries again.
    keeper->ensure(kStartLimit);
    return keeper;
}

} // namespace host
