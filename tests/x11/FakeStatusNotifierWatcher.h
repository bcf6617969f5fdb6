#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QStringList>

namespace x11test {

// A StatusNotifierWatcher with a host, as a panel brings it, on a session
// bus: records the items that register. It leaves the bus when it ends.
class FakeStatusNotifierWatcher final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered CONSTANT)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion CONSTANT)

public:
    explicit FakeStatusNotifierWatcher(const QString &busAddress);
    ~FakeStatusNotifierWatcher() override;

    bool onBus() const { return m_onBus; }
    // The bus names of the items that registered, in order.
    const QStringList &registered() const { return m_registered; }
    QDBusConnection &bus() { return m_bus; }

    bool hostRegistered() const { return true; }
    int protocolVersion() const { return 0; }

public slots:
    Q_SCRIPTABLE void RegisterStatusNotifierItem(const QString &service);

private:
    QDBusConnection m_bus;
    bool m_onBus = false;
    QStringList m_registered;
};

} // namespace x11test
