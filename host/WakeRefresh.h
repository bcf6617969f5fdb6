#pragma once

#include "platform/SingleShot.h"

#include <QObject>

namespace platform {
class Clock;
class WakeSignals;
} // namespace platform

namespace host {

// Asks for a fresh forecast shortly after the machine wakes from sleep or the
// network comes back. Signals that come together (a resume often brings the
// network back a moment later) give one request, kSettleMs after the first.
class WakeRefresh final : public QObject {
    Q_OBJECT
public:
    static constexpr int kSettleMs = 2000;

    WakeRefresh(platform::Clock &clock, platform::WakeSignals &wake, QObject *parent = nullptr);

signals:
    void due();

private:
    void arm(const char *reason);

    platform::SingleShot m_settle;
};

} // namespace host
