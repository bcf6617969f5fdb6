#pragma once

#include <QDateTime>

#include <functional>
#include <memory>

namespace platform {

// One countdown owned by a clock. It calls its callback when the countdown
// ends; a repeating source then starts the next countdown at once.
class TimerSource {
public:
    virtual ~TimerSource() = default;
    virtual void start(int intervalMs, bool repeating) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

// The program's one source of time: the local wall-clock time and every
// countdown. The real clock sits on Qt's event loop; tests advance a virtual
// one by hand.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // The same instant in ms since the epoch, for who needs no calendar.
    virtual qint64 nowMs() const { return now().toMSecsSinceEpoch(); }
    virtual std::unique_ptr<TimerSource> createTimer(std::function<void()> onTimeout) = 0;
};

} // namespace platform
