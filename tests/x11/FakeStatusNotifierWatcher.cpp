/*
 * Puts a stand-alone tray watcher on a bus under the well-known name and keeps each service string
 * that items register with.
 */
#include "FakeStatusNotifierWatcher.h"

#include <QUuid>

namespace x11test {
namespace {

const QString kService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kPath = QStringLiteral("/StatusNotifierWatcher");

} // namespace

FakeStatusNotifierWatcher::FakeStatusNotifierWatcher(const QString &busAddress)
    : m_bus(QDBusConnection::connectToBus(busAddress, QUuid::createUuid().toString()))
{
    // The object comes before the name, so a client that sees the name appear can already call it.
    // m_onBus needs both to succeed.
    m_onBus = m_bus.registerObject(kPath, this,
                  QDBusConnection::ExportAllProperties | QDBusConnection::ExportScriptableSlots)
        && m_bus.registerService(kService);
}

FakeStatusNotifierWatcher::~FakeStatusNotifierWatcher()
{
    m_bus.unregisterService(kService);
    m_bus.unregisterObject(kPath);
    QDBusConnection::disconnectFromBus(m_bus.name());
}

void FakeStatusNotifierWatcher::RegisterStatusNotifierItem(const QString &service)
{
    m_registered << service;
}

} // namespace x11test
