#pragma once

#include "platform/Clock.h"

namespace platform {

// Wall-clock time and QTimer-backed countdowns on the Qt event loop.
class RealClock final : public Clock {
public:
    QDateTime now() const override;
    // Skips the local time zone, which costs a look at the zone file each time.
    qint64 nowMs() const override;
    std::unique_ptr<TimerSource> createTimer(std::function<void()> onTimeout) override;
};

} // namespace platform
