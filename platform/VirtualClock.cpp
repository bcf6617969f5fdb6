/*
 * Simulates elapsed time that moves only in advance(), which runs timer callbacks on the caller's
 * stack in due order. A started source has an entry in m_due; advance() takes the earliest out and
 * sets the elapsed time to its due time before firing, so now() is right inside the callback. An
 * active source unschedules itself when destroyed, so the clock must outlive it.
 */
#include "platform/VirtualClock.h"

#include <algorithm>

namespace platform {

class VirtualClock::Source final : public TimerSource {
public:
    Source(VirtualClock &clock, std::function<void()> onTimeout)
        : m_clock(clock), m_onTimeout(std::move(onTimeout))
    {
    }
    ~Source() override { stop(); }

    void start(int intervalMs, bool repeating) override
    {
        stop();
        m_intervalMs = std::max(intervalMs, 0);
        m_repeating = repeating;
        m_active = true;
        m_clock.schedule(this, m_clock.m_elapsedMs + m_intervalMs);
    }
    void stop() override
    {
        if (m_active)
            m_clock.unschedule(this);
        m_active = false;
    }
    bool isActive() const override { return m_active; }

    // The state is settled before the callback runs, so a stop() or start() made inside it has the
    // last word.
    void fire()
    {
        if (m_repeating)
            // A zero interval would fire for ever within one advance; Qt gives
            // such a timer one tick per pass of the event loop, so do likewise.
            m_clock.schedule(this, m_clock.m_elapsedMs + std::max(m_intervalMs, 1));
        else
            m_active = false;
        // The callback may destroy this source; keep the callable alive.
        const auto onTimeout = m_onTimeout;
        onTimeout();
    }

private:
    VirtualClock &m_clock;
    std::function<void()> m_onTimeout;
    int m_intervalMs = 0;
    bool m_repeating = false;
    bool m_active = false;
};

VirtualClock::VirtualClock(QDateTime start) : m_start(std::move(start)) {}

VirtualClock::~VirtualClock() = default;

QDateTime VirtualClock::now() const
{
    return m_start.addMSecs(m_elapsedMs);
}

std::unique_ptr<TimerSource> VirtualClock::createTimer(std::function<void()> onTimeout)
{
    return std::make_unique<Source>(*this, std::move(onTimeout));
}

void VirtualClock::setNow(const QDateTime &localTime)
{
    // Due times count from m_elapsedMs and stay as they are. With 5000 ms elapsed, setting
    // 12:00:00 makes m_start 11:59:55.
    m_start = localTime.addMSecs(-m_elapsedMs);
}

void VirtualClock::advance(std::int64_t ms)
{
    const std::int64_t end = m_elapsedMs + std::max<std::int64_t>(ms, 0);
    while (!m_due.empty() && m_due.begin()->first.first <= end) {
        auto first = m_due.begin();
        Source *source = first->second;
        m_elapsedMs = first->first.first;
        // Removed before firing, since fire() may add a new entry or destroy the source. A
        // repeating 1000 ms source started at 0 fires at 1000 and 2000 within advance(2500) and is
        // next due at 3000.
        m_due.erase(first);
        source->fire();
    }
    m_elapsedMs = end;
}

void VirtualClock::schedule(Source *source, std::int64_t dueMs)
{
    // The sequence number keeps keys distinct and lets sources due at the same millisecond fire in
    // the order they were scheduled.
    m_due.emplace(std::make_pair(dueMs, m_sequence++), source);
}

void VirtualClock::unschedule(Source *source)
{
    std::erase_if(m_due, [source](const auto &entry) { return entry.second == source; });
}

} // namespace platform
