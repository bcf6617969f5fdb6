#pragma once

#include "platform/WakeSignals.h"

#include <QDBusConnection>
#include <QNetworkInformation>

namespace platform {

// Wake signals from the system: logind's PrepareForSleep(false) on the
// system bus, and NetworkManager's reachability through Qt's network
// information. Without logind or NetworkManager it stays silent; it never
// polls.
class SystemWakeSignals final : public WakeSignals {
    Q_OBJECT
public:
    // Listens for logind's resume on `systemBus`, sent by the owner of its name only.
    explicit SystemWakeSignals(const QDBusConnection &systemBus, QObject *parent = nullptr);
    ~SystemWakeSignals() override;

    // Starts listening to NetworkManager; false when it is not there.
    bool watchNetwork();
    bool hearsResume() const { return m_hearsResume; }

private slots:
    void prepareForSleep(bool sleeping);

private:
    void reachabilityChanged(QNetworkInformation::Reachability now);

    QDBusConnection m_bus;
    bool m_hearsResume = false;
    QNetworkInformation::Reachability m_reachability = QNetworkInformation::Reachability::Unknown;
};

} // namespace platform
