#pragma once

#include <QDBusConnection>
#include <QObject>

namespace x11test {

// logind and NetworkManager as a program sees them on a system bus: logind
// says when the machine goes to sleep and wakes, NetworkManager reports its
// state (as Qt's network information reads it: the State and Connectivity
// properties, and their PropertiesChanged). They leave the bus when it ends.
class FakeSystemServices final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.NetworkManager")
    Q_PROPERTY(uint State READ state)
    Q_PROPERTY(uint Connectivity READ connectivity)

public:
    static constexpr uint kDisconnected = 20;
    static constexpr uint kConnectedGlobal = 70;

    FakeSystemServices(const QString &busAddress, uint state);
    ~FakeSystemServices() override;

    bool onBus() const { return m_onBus; }
    // logind's PrepareForSleep.
    void prepareForSleep(bool sleeping);
    void setState(uint state);

    uint state() const { return m_state; }
    // Full with a global connection, none otherwise.
    uint connectivity() const { return m_state == kConnectedGlobal ? 4 : 1; }

private:
    QDBusConnection m_bus;
    bool m_onBus = false;
    uint m_state;
};

} // namespace x11test
