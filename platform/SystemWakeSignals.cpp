#include "platform/SystemWakeSignals.h"

#include "platform/Logging.h"

namespace platform {
namespace {

const QString kLogind = QStringLiteral("org.freedesktop.login1");
const QString kLogindPath = QStringLiteral("/org/freedesktop/login1");
const QString kLogindManager = QStringLiteral("org.freedesktop.login1.Manager");
const QString kPrepareForSleep = QStringLiteral("PrepareForSleep");
const QString kNetworkManager = QStringLiteral("org.freedesktop.NetworkManager");
const QString kNetworkManagerPath = QStringLiteral("/org/freedesktop/NetworkManager");
const QString kStateChanged = QStringLiteral("StateChanged");

// NetworkManager's NM_STATE_CONNECTED_GLOBAL: the internet is reachable.
constexpr uint kConnectedGlobal = 70;

} // namespace

SystemWakeSignals::SystemWakeSignals(const QDBusConnection &systemBus, QObject *parent)
    : WakeSignals(parent),
      m_bus(systemBus)
{
    // Naming the service makes the bus library take the signal only from the
    // name's owner; the services may come later, the match waits for them.
    if (m_bus.isConnected()) {
        m_hearsResume = m_bus.connect(kLogind, kLogindPath, kLogindManager, kPrepareForSleep, this,
            SLOT(prepareForSleep(bool)));
        m_hearsNetwork = m_bus.connect(kNetworkManager, kNetworkManagerPath, kNetworkManager,
            kStateChanged, this, SLOT(networkStateChanged(uint)));
    }
    qCDebug(lcPlatform) << "Listening for resume from logind:" << m_hearsResume
                        << "for the network from NetworkManager:" << m_hearsNetwork;
}

SystemWakeSignals::~SystemWakeSignals()
{
    if (m_hearsResume)
        m_bus.disconnect(kLogind, kLogindPath, kLogindManager, kPrepareForSleep, this,
            SLOT(prepareForSleep(bool)));
    if (m_hearsNetwork)
        m_bus.disconnect(kNetworkManager, kNetworkManagerPath, kNetworkManager, kStateChanged,
            this, SLOT(networkStateChanged(uint)));
}

void SystemWakeSignals::prepareForSleep(bool sleeping)
{
    qCDebug(lcPlatform) << (sleeping ? "Going to sleep" : "Resumed from sleep");
    if (!sleeping)
        emit resumed();
}

// The state is sent on changes only, so a global connection heard first
// also follows some other state.
void SystemWakeSignals::networkStateChanged(uint state)
{
    const bool back = state == kConnectedGlobal && m_networkState != kConnectedGlobal;
    m_networkState = state;
    qCDebug(lcPlatform) << "Network state" << state;
    if (back)
        emit networkReachable();
}

} // namespace platform
