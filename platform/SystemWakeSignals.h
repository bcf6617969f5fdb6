#pragma once

#include "platform/WakeSignals.h"

#include <QDBusConnection>

namespace platform {

// Wake signals from the system bus: logind's PrepareForSleep(false), and
// NetworkManager's StateChanged to a global connection. Each is taken from
// the owner of the service's name only. Without logind or NetworkManager it
// stays silent; it never polls and asks nothing at start-up.
class SystemWakeSignals final : public WakeSignals {
    Q_OBJECT
public:
    explicit SystemWakeSignals(const QDBusConnection &systemBus, QObject *parent = nullptr);
    ~SystemWakeSignals() override;

    bool hearsResume() const { return m_hearsResume; }
    bool hearsNetwork() const { return m_hearsNetwork; }

private slots:
    void prepareForSleep(bool sleeping);
    void networkStateChanged(uint state);

private:
    QDBusConnection m_bus;
    bool m_hearsResume = false;
    bool m_hearsNetwork = false;
    // NetworkManager's last state; none heard yet.
    uint m_networkState = 0;
};

} // namespace platform
