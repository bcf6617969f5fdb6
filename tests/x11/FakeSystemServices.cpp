#include "FakeSystemServices.h"

#include <QDBusMessage>
#include <QUuid>

namespace x11test {
namespace {

const QString kLogind = QStringLiteral("org.freedesktop.login1");
const QString kNetworkManager = QStringLiteral("org.freedesktop.NetworkManager");
const QString kNetworkManagerPath = QStringLiteral("/org/freedesktop/NetworkManager");

} // namespace

FakeSystemServices::FakeSystemServices(const QString &busAddress, uint state)
    : m_bus(QDBusConnection::connectToBus(busAddress, QUuid::createUuid().toString())),
      m_state(state)
{
    m_onBus = m_bus.registerObject(kNetworkManagerPath, this, QDBusConnection::ExportAllProperties)
        && m_bus.registerService(kNetworkManager) && m_bus.registerService(kLogind);
}

FakeSystemServices::~FakeSystemServices()
{
    m_bus.unregisterService(kLogind);
    m_bus.unregisterService(kNetworkManager);
    m_bus.unregisterObject(kNetworkManagerPath);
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
    m_state = state;
    QDBusMessage signal = QDBusMessage::createSignal(kNetworkManagerPath,
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"));
    signal << kNetworkManager
           << QVariantMap {{QStringLiteral("State"), QVariant::fromValue(m_state)},
                  {QStringLiteral("Connectivity"), QVariant::fromValue(connectivity())}}
           << QStringList();
    m_bus.send(signal);
}

} // namespace x11test
