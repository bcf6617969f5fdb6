/*
 * Puts the tray item on the session bus and keeps the StatusNotifierWatcher told of it. A new
 * watcher and a new host both lead to watcherAppeared, which before entry asks for a host and
 * emits hostAppeared if there is one, and after entry registers the item again. enterTray switches
 * between the two through m_entered.
 */
#include "platform/LateStatusNotifierItem.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QDBusVariant>

namespace platform {
namespace {

const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");
// A watcher answers at once; this bounds the start's wait for one that does not.
constexpr int kAnswerAtStartMs = 1000;

QDBusMessage askForHost()
{
    QDBusMessage ask = QDBusMessage::createMethodCall(kWatcherService, kWatcherPath,
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    ask << kWatcherService << QStringLiteral("IsStatusNotifierHostRegistered");
    return ask;
}

} // namespace

// Process 4242 gets the service name org.kde.StatusNotifierItem-4242-1. The host signal is tied to
// watcherAppeared by its text, so renaming the slot breaks that connection at run time, not at
// compile time.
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
        // A watcher that has just started does not know the item, so it is registered anew.
        registerWithWatcher();
        return;
    }
    // Asked without waiting: a watcher that does not answer holds up nothing.
    auto *answer
        = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(askForHost()), this);
    connect(
        answer, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *call) {
            call->deleteLater();
            const QDBusPendingReply<QDBusVariant> reply = *call;
            // Tested again, because enterTray may have run while the answer was on its way; an
            // error reply, as from a bus without a watcher, counts as no host.
            if (!m_entered && reply.isValid() && reply.value().variant().toBool())
                emit hostAppeared();
        });
}

bool LateStatusNotifierItem::hostRegistered()
{
    const QDBusReply<QDBusVariant> reply
        = QDBusConnection::sessionBus().call(askForHost(), QDBus::Block, kAnswerAtStartMs);
    return reply.isValid() && reply.value().variant().toBool();
}

void LateStatusNotifierItem::enterTray()
{
    if (m_entered)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    constexpr auto kExported = QDBusConnection::ExportAllProperties
        | QDBusConnection::ExportScriptableSlots | QDBusConnection::ExportScriptableSignals;
    // The name and both objects come before the registration, since a watcher or host may look the
    // item up at once. The first failure stops the chain, m_entered stays false and no watcher is
    // told.
    m_entered = bus.registerService(m_service)
        && bus.registerObject(QString::fromLatin1(StatusNotifierItem::kPath), &m_item, kExported)
        && bus.registerObject(
            QString::fromLatin1(StatusNotifierItemMenu::kPath), &m_item.exportedMenu(), kExported);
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
