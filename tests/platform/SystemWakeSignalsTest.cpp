#include "platform/SystemWakeSignals.h"
#include "PrivateBus.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// logind's PrepareForSleep from `sender`; returns once the bus has it queued
// for every listener.
void prepareForSleep(QDBusConnection &sender, bool sleeping)
{
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"));
    signal << sleeping;
    ASSERT_TRUE(sender.send(signal));
    // A call to the bus comes back after the bus has routed the signal.
    ASSERT_TRUE(sender.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus")));
}

// NetworkManager's StateChanged from `sender`.
void networkState(QDBusConnection &sender, uint state)
{
    const QString manager = QStringLiteral("org.freedesktop.NetworkManager");
    QDBusMessage signal = QDBusMessage::createSignal(
        QStringLiteral("/org/freedesktop/NetworkManager"), manager, QStringLiteral("StateChanged"));
    signal << state;
    ASSERT_TRUE(sender.send(signal));
    ASSERT_TRUE(sender.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus")));
}

class SystemWakeSignalsTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
            GTEST_SKIP() << "dbus-daemon is not installed";
        ASSERT_FALSE(bus.address.isEmpty());
        ASSERT_TRUE(logind.registerService(QStringLiteral("org.freedesktop.login1")));
        ASSERT_TRUE(networkManager.registerService(QStringLiteral("org.freedesktop.NetworkManager")));
    }
    void TearDown() override
    {
        for (const char *name : {"logind", "networkManager", "stranger", "program"})
            QDBusConnection::disconnectFromBus(QString::fromLatin1(name));
    }

    PrivateBus bus;
    QDBusConnection logind = bus.connect(QStringLiteral("logind"));
    QDBusConnection networkManager = bus.connect(QStringLiteral("networkManager"));
    QDBusConnection stranger = bus.connect(QStringLiteral("stranger"));
};

TEST_F(SystemWakeSignalsTest, OnlyLogindsWakingUpCountsAsAResume)
{
    platform::SystemWakeSignals wake(bus.connect(QStringLiteral("program")));
    ASSERT_TRUE(wake.hearsResume());
    QSignalSpy resumed(&wake, &platform::WakeSignals::resumed);

    prepareForSleep(logind, true);
    prepareForSleep(stranger, false);
    prepareForSleep(logind, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !resumed.isEmpty(); }, 5000));
    // Signals are handled in the order the bus routed them: the first two
    // were seen and passed over.
    EXPECT_EQ(resumed.size(), 1);
}

TEST_F(SystemWakeSignalsTest, OnlyNetworkManagersReturnToAGlobalConnectionCountsAsTheNetworkBack)
{
    constexpr uint kDisconnected = 20;
    constexpr uint kConnectedSite = 60;
    constexpr uint kConnectedGlobal = 70;
    platform::SystemWakeSignals wake(bus.connect(QStringLiteral("program")));
    ASSERT_TRUE(wake.hearsNetwork());
    QSignalSpy reachable(&wake, &platform::WakeSignals::networkReachable);
    QSignalSpy resumed(&wake, &platform::WakeSignals::resumed);

    networkState(stranger, kConnectedGlobal);
    networkState(networkManager, kDisconnected);
    networkState(networkManager, kConnectedSite);
    networkState(networkManager, kConnectedGlobal);
    networkState(networkManager, kConnectedGlobal);
    networkState(networkManager, kDisconnected);
    networkState(networkManager, kConnectedGlobal);
    // Handled in the order routed: once the resume is seen, all of the above were.
    prepareForSleep(logind, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !resumed.isEmpty(); }, 5000));
    // The stranger's signal and the repeated state were passed over.
    EXPECT_EQ(reachable.size(), 2);
}

TEST_F(SystemWakeSignalsTest, WithoutABusItStaysSilent)
{
    platform::SystemWakeSignals wake(QDBusConnection::connectToBus(
        QStringLiteral("unix:path=/nonexistent"), QStringLiteral("program")));
    EXPECT_FALSE(wake.hearsResume());
    EXPECT_FALSE(wake.hearsNetwork());
}

} // namespace
