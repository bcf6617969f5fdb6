#include "platform/LateStatusNotifierItem.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace platform {
namespace {

const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");

} // namespace

LateStatusNotifierItem::LateStatusNotifierItem(QObject *parent)
    : QObject(parent),
      m_watcher(kWatcherService, QDBusConnection::sessionBus(),
          QDBusServiceWatcher::WatchForRegistration),
      m_service(
          QStringLiteral("org.kde.StatusNotifierItem-%1-1").arg(QCoreApplication::applicationPid()))
{
    connect(&m_watcher, &QDBusServiceWatcher::serviceRegistered, this,
        &LateStatusNotifierItem::watcherAppeared);
    // A watcher already there may get its host later.
    QDBusConnection::sessionBus().connect(kWatcherService, kWatcherPath, kWatcherService,
        QStringLiteral("StatusNotifierHostRegistered"), this, SLOT(watcherAppeared()));
}

void LateStatusNotifierItem::watcherAppeared()
{
    if (m_entered) {
        registerWithWatcher();
        return;
    }
    // Asked without waiting: a watcher that does not answer holds up nothing.
    QDBusMessage ask = QDBusMessage::createMethodCall(kWatcherService, kWatcherPath,
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    ask << kWatcherService << QStringLiteral("IsStatusNotifierHostRegistered");
    auto *answer = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(ask), this);
    connect(
        answer, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *call) {
            call->deleteLater();
            const QDBusPendingReply<QDBusVariant> reply = *call;
            if (!m_entered && reply.isValid() && reply.value().variant().toBool())
                emit hostAppeared();
        });
}

void LateStatusNotifierItem::enterTray()
{
    if (m_entered)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    m_entered = bus.registerService(m_service)
        && bus.registerObject(QString::fromLatin1(StatusNotifierItem::kPath), &m_item,
            QDBusConnection::ExportAllProperties | QDBusConnection::ExportScriptableSlots
                | QDBusConnection::ExportScriptableSignals);
    if (m_entered)
        registerWithWatcher();
}

void LateStatusNotifierItem::registerWithWatcher()
{
    QDBusMessage call = QDBusMessage::createMethodCall(kWatcherService, kWatcherPath,
        kWatcherService, QStringLiteral("RegisterStatusNotifierItem"));
    call << m_service;
    QDBusConnection::sessionBus().send(call);
}

} // namespace platform
