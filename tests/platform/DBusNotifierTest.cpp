/*
 * Runs the notifier against a recording notification service on a bus of the test's own. The
 * fixture uses two named connections to that bus, one for the service and one for the program's
 * side. A notification travels from the notifier over the bus to Notify(), which records it and
 * answers with an id; the tests then inspect the records. Calls and answers need the event loop,
 * so the tests wait for them before looking.
 */
#include "platform/DBusNotifier.h"
#include "PrivateBus.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The desktop's notification service as the notifier sees it: it numbers the
// notifications and records each call.
class NotificationService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    // The arguments of one call that the tests look at; the application name, icon and actions are
    // dropped.
    struct Call {
        uint replacesId;
        QString summary;
        QString body;
        QVariantMap hints;
        int timeout;
    };

public slots:
    // The types and order of the parameters make up the D-Bus signature, so changing them would
    // keep the notifier's calls from reaching this slot.
    uint Notify(const QString &, uint replacesId, const QString &, const QString &summary,
                const QString &body, const QStringList &, const QVariantMap &hints, int timeout)
    {
        calls.append({replacesId, summary, body, hints, timeout});
        // A replacement keeps the id it names; a new notification, with replacesId 0, takes the
        // next number.
        return replacesId ? replacesId : ++m_lastId;
    }

public:
    QList<Call> calls;

private:
    // Raised before use, so the first notification gets 41, the id that the second one must name.
    uint m_lastId = 40;
};

// Unpacks the image structure field by field, in the order it has on the wire. The result is an
// invalid size unless there are four channels and the pixel data fills rowBytes times height
// exactly: a 48 by 32 picture with 4 bytes a pixel has rows of 192 bytes and 6144 bytes in all.
QSize imageSize(const QVariant &hint)
{
    const QDBusArgument argument = hint.value<QDBusArgument>();
    int width = 0, height = 0, rowBytes = 0, bitsPerSample = 0, channels = 0;
    bool alpha = false;
    QByteArray pixels;
    argument.beginStructure();
    argument >> width >> height >> rowBytes >> alpha >> bitsPerSample >> channels >> pixels;
    argument.endStructure();
    return pixels.size() == rowBytes * height && channels == 4 ? QSize(width, height) : QSize();
}

class DBusNotifierTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A machine without the daemon skips the tests instead of failing them. TearDown() runs
        // even then.
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
            GTEST_SKIP() << "dbus-daemon is not installed";
        ASSERT_FALSE(bus.address.isEmpty());
    }
    void TearDown() override
    {
        // Qt keeps named connections for the whole process, so they are dropped here to let the
        // next test open its own under the same names.
        QDBusConnection::disconnectFromBus(QStringLiteral("service"));
        QDBusConnection::disconnectFromBus(QStringLiteral("program"));
    }
    void startService()
    {
        QDBusConnection connection = bus.connect(QStringLiteral("service"));
        // The object is exported before the name is claimed, so whoever sees the name finds the
        // object already there.
        ASSERT_TRUE(connection.registerObject(QStringLiteral("/org/freedesktop/Notifications"),
                                              &service, QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(connection.registerService(QStringLiteral("org.freedesktop.Notifications")));
    }

    PrivateBus bus;
    NotificationService service;
};

TEST_F(DBusNotifierTest, WithoutTheServiceItIsNotAvailable)
{
    platform::DBusNotifier notifier(bus.connect(QStringLiteral("program")),
                                    QStringLiteral("Nimbolux"), QStringLiteral("nimbolux"));
    EXPECT_FALSE(notifier.available());
    // The service arrives after the notifier was constructed, and the same notifier must notice
    // it.
    startService();
    EXPECT_TRUE(notifier.available());
}

TEST_F(DBusNotifierTest, EachNotificationReplacesTheLastWithNormalUrgencyAndItsPicture)
{
    startService();
    platform::DBusNotifier notifier(bus.connect(QStringLiteral("program")),
                                    QStringLiteral("Nimbolux"), QStringLiteral("nimbolux.app"));
    QImage picture(48, 32, QImage::Format_ARGB32);
    picture.fill(Qt::red);

    notifier.notify(QStringLiteral("Текущий прогноз"), QStringLiteral("Ясно, +5°"), picture, 10);
    // The service's answer comes back long before the next tick.
    ASSERT_TRUE(QTest::qWaitFor([&] { return notifier.callsUnderWay() == 0; }, 5000));
    ASSERT_EQ(service.calls.size(), 1);
    // Sent after the first answer has arrived, because the id to replace comes from that answer.
    notifier.notify(QStringLiteral("Текущий прогноз"), QStringLiteral("Дождь, -1°"), {}, 10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.calls.size() == 2; }, 5000));

    const auto &first = service.calls.at(0);
    EXPECT_EQ(first.replacesId, 0u);
    EXPECT_EQ(first.summary, QStringLiteral("Текущий прогноз"));
    EXPECT_EQ(first.body, QStringLiteral("Ясно, +5°"));
    // The 10 seconds given to notify() go over the bus as milliseconds.
    EXPECT_EQ(first.timeout, 10000);
    EXPECT_EQ(first.hints.value(QStringLiteral("urgency")).toInt(), 1);
    EXPECT_EQ(first.hints.value(QStringLiteral("desktop-entry")).toString(),
              QStringLiteral("nimbolux.app"));
    EXPECT_EQ(imageSize(first.hints.value(QStringLiteral("image-data"))), QSize(48, 32));

    const auto &second = service.calls.at(1);
    EXPECT_EQ(second.replacesId, 41u) << "replaces the first by the id the service gave it";
    EXPECT_EQ(second.body, QStringLiteral("Дождь, -1°"));
    // The second call passed a null picture, which leaves the hint out altogether.
    EXPECT_FALSE(second.hints.contains(QStringLiteral("image-data")));
}

} // namespace

#include "DBusNotifierTest.moc"
