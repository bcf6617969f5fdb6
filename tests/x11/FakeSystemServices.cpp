/*
 * Claims the names of two system services on a given bus and sends their signals on demand. No
 * objects are registered, so method calls to these names find nothing to answer them.
 */
#include "FakeSystemServices.h"

#include <QDBusMessage>
#include <QUuid>

namespace x11test {
namespace {

const QString kLogind = QStringLiteral("org.freedesktop.login1");
const QString kNetworkManager = QStringLiteral("org.freedesktop.NetworkManager");
const QString kNetworkManagerPath = QStringLiteral("/org/freedesktop/NetworkManager");

} // namespace

FakeSystemServices::FakeSystemServices(const QString &busAddress)
    : m_bus(QDBusConnection::connectToBus(busAddress, QUuid::createUuid().toString()))
{
    // False when either name could not be had, for example because another connection owns it.
    m_onBus = m_bus.registerService(kNetworkManager) && m_bus.registerService(kLogind);
}

FakeSystemServices::~FakeSystemServices()
{
    m_bus.unregisterService(kLogind);
    m_bus.unregisterService(kNetworkManager);
    QDBusConnection::disconnectFromBus(m_bus.name());
}

void FakeSystemServices::prepareForSleep(bool sleeping)
{
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"));
    signal << sleeping;
    m_bus.send(signal);
}

void FakeSystemServices::setState(uint state)
{
    // NetworkManager's interface has the same name as its service, so one constant serves for
    // both.
    QDBusMessage signal
        = QDBusMessage::createSignal(kNetworkManagerPath, kNetworkManager, QStringLiteral("StateChanged"));
    signal << state;
    m_bus.send(signal);
}

} // namespace x11test
