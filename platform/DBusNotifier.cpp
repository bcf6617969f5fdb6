/*
 * Sends each notification as an asynchronous Notify call and keeps the id from the answer in
 * m_lastId, which the next call passes as the one to replace. A call made before an earlier answer
 * arrives still carries the older id: two sent at once at the start both carry 0 and replace
 * nothing. The watchers are children of m_calls, the last member and so the first destroyed, which
 * keeps a late answer from reaching a half-destroyed notifier.
 */
#include "platform/DBusNotifier.h"

#include "platform/Logging.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace platform {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
constexpr uchar kNormalUrgency = 1;

// The notification's "image-data" hint: raw RGBA rows, signature (iiibiiay).
struct ImageData {
    QImage rgba;
};

// The order and types of the fields make up the signature. An image of 2 × 2 pixels goes out as 2,
// 2, 8 bytes a row, true for alpha, 8 bits a sample, 4 channels and 16 bytes of pixels.
QDBusArgument &operator<<(QDBusArgument &argument, const ImageData &data)
{
    const QImage &image = data.rgba;
    argument.beginStructure();
    argument << image.width() << image.height() << static_cast<int>(image.bytesPerLine()) << true
             << 8 << 4
             << QByteArray(reinterpret_cast<const char *>(image.constBits()),
                           static_cast<qsizetype>(image.sizeInBytes()));
    argument.endStructure();
    return argument;
}

// Registering the type with D-Bus takes both operators, so this one has to exist.
const QDBusArgument &operator>>(const QDBusArgument &argument, ImageData &)
{
    return argument; // only ever sent
}

} // namespace
} // namespace platform

Q_DECLARE_METATYPE(platform::ImageData)

namespace platform {

DBusNotifier::DBusNotifier(QDBusConnection connection, QString applicationName,
                           QString desktopEntry)
    : m_connection(std::move(connection)),
      m_applicationName(std::move(applicationName)),
      m_desktopEntry(std::move(desktopEntry))
{
    // Must come before the first notify() with a picture, as an unregistered type cannot be
    // marshalled into the hints.
    qDBusRegisterMetaType<ImageData>();
}

bool DBusNotifier::available() const
{
    const QDBusConnectionInterface *bus =
        m_connection.isConnected() ? m_connection.interface() : nullptr;
    // A service that is not running still counts when the bus can start it on demand.
    return bus
           && (bus->isServiceRegistered(kService).value()
               || bus->activatableServiceNames().value().contains(kService));
}

void DBusNotifier::notify(const QString &summary, const QString &body, const QImage &image,
                          int seconds)
{
    // The urgency has to travel as a D-Bus byte, hence the uchar constant; a plain int would have
    // another type on the bus.
    QVariantMap hints{{QStringLiteral("urgency"), QVariant::fromValue(kNormalUrgency)},
                      {QStringLiteral("desktop-entry"), m_desktopEntry}};
    // The conversion gives four bytes a pixel in R, G, B, A order whatever the source format, as
    // the fixed 8 and 4 in the stream operator require.
    if (!image.isNull())
        hints.insert(QStringLiteral("image-data"),
                     QVariant::fromValue(ImageData{image.convertToFormat(QImage::Format_RGBA8888)}));
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService,
                                                       QStringLiteral("Notify"));
    // Notify takes its arguments by position and type. The timeout is in milliseconds, so 5
    // seconds go as 5000.
    call << m_applicationName << m_lastId << QString() << summary << body << QStringList() << hints
         << seconds * 1000;
    // Asynchronous: a slow service never holds the user interface.
    ++m_callsUnderWay;
    auto *watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(call), &m_calls);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &m_calls,
                     [this](QDBusPendingCallWatcher *finished) {
                         // Counted down before the outcome is looked at, so failed calls do not
                         // stay in the count; a failure also leaves m_lastId as it was.
                         --m_callsUnderWay;
                         const QDBusPendingReply<uint> reply = *finished;
                         if (reply.isError())
                             qCWarning(lcPlatform) << "Notification failed:" << reply.error().message();
                         else
                             m_lastId = reply.value();
                         // The watcher is still emitting its signal here, so it may only be
                         // deleted later.
                         finished->deleteLater();
                     });
}

} // namespace platform
