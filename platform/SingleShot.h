#pragma once

#include "platform/Clock.h"

#include <functional>
#include <memory>

namespace platform {

// A one-shot countdown on the program's clock; destroying it cancels it.
class SingleShot {
public:
    SingleShot(Clock &clock, std::function<void()> onTimeout)
        : m_source(clock.createTimer(std::move(onTimeout)))
    {
    }
    void start(int ms) { m_source->start(ms, false); }
    void stop() { m_source->stop(); }
    bool isActive() const { return m_source->isActive(); }

private:
    std::unique_ptr<TimerSource> m_source;
};

} // namespace platform
