#include "platform/SystemWakeSignals.h"

#include "platform/Logging.h"

namespace platform {
namespace {

const QString kLogind = QStringLiteral("org.freedesktop.login1");
const QString kLogindPath = QStringLiteral("/org/freedesktop/login1");
const QString kLogindManager = QStringLiteral("org.freedesktop.login1.Manager");
const QString kPrepareForSleep = QStringLiteral("PrepareForSleep");

// Reachable again: Online after anything else.
bool cameBack(QNetworkInformation::Reachability before, QNetworkInformation::Reachability now)
{
    using Reachability = QNetworkInformation::Reachability;
    return now == Reachability::Online && before != Reachability::Online;
}

} // namespace

SystemWakeSignals::SystemWakeSignals(const QDBusConnection &systemBus, QObject *parent)
    : WakeSignals(parent),
      m_bus(systemBus)
{
    // Naming the service makes the bus library take the signal only from the
    // name's owner; logind may come later, the match waits for it.
    m_hearsResume = m_bus.isConnected()
        && m_bus.connect(kLogind, kLogindPath, kLogindManager, kPrepareForSleep, this,
            SLOT(prepareForSleep(bool)));
    qCDebug(lcPlatform) << "Listening for resume from logind:" << m_hearsResume;
}

SystemWakeSignals::~SystemWakeSignals()
{
    if (m_hearsResume)
        m_bus.disconnect(kLogind, kLogindPath, kLogindManager, kPrepareForSleep, this,
            SLOT(prepareForSleep(bool)));
}

bool SystemWakeSignals::watchNetwork()
{
    if (!QNetworkInformation::loadBackendByName(u"networkmanager")) {
        qCDebug(lcPlatform) << "No NetworkManager to say when the network returns";
        return false;
    }
    QNetworkInformation *information = QNetworkInformation::instance();
    m_reachability = information->reachability();
    connect(information, &QNetworkInformation::reachabilityChanged, this,
        &SystemWakeSignals::reachabilityChanged);
    qCDebug(lcPlatform) << "Network reachability from NetworkManager, now" << m_reachability;
    return true;
}

void SystemWakeSignals::prepareForSleep(bool sleeping)
{
    qCDebug(lcPlatform) << (sleeping ? "Going to sleep" : "Resumed from sleep");
    if (!sleeping)
        emit resumed();
}

void SystemWakeSignals::reachabilityChanged(QNetworkInformation::Reachability now)
{
    const bool back = cameBack(m_reachability, now);
    m_reachability = now;
    qCDebug(lcPlatform) << "Network reachability" << now;
    if (back)
        emit networkReachable();
}

} // namespace platform
