#pragma once

#include <QObject>

namespace platform {

// The system's word that a forecast may have gone out of date while the
// program could not look: the machine woke from sleep, or the network is
// reachable again. This base never signals by itself; SystemWakeSignals
// listens to the system, tests emit the signals by hand.
class WakeSignals : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~WakeSignals() override = default;

signals:
    void resumed();
    void networkReachable();
};

} // namespace platform
