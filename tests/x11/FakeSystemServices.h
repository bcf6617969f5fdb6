#pragma once

#include <QDBusConnection>
#include <QObject>

namespace x11test {

// logind and NetworkManager as a program sees them on a system bus: logind
// says when the machine goes to sleep and wakes, NetworkManager sends its
// StateChanged. They leave the bus when it ends.
class FakeSystemServices final : public QObject {
    Q_OBJECT

public:
    static constexpr uint kDisconnected = 20;
    static constexpr uint kConnectedGlobal = 70;

    explicit FakeSystemServices(const QString &busAddress);
    ~FakeSystemServices() override;

    bool onBus() const { return m_onBus; }
    // logind's PrepareForSleep.
    void prepareForSleep(bool sleeping);
    // NetworkManager's StateChanged.
    void setState(uint state);

private:
    QDBusConnection m_bus;
    bool m_onBus = false;
};

} // namespace x11test
