#pragma once

#include "platform/Clock.h"

#include <cstdint>
#include <map>

namespace platform {

// A clock that stands still until a test advances it. Countdowns fire in
// deadline order, each at its own moment, so handlers see the time at which
// they were due.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(QDateTime start = QDateTime(QDate(2026, 12, 16), QTime(12, 0)));
    ~VirtualClock() override;

    QDateTime now() const override;
    std::unique_ptr<TimerSource> createTimer(std::function<void()> onTimeout) override;

    // Moves the local wall-clock time; pending countdowns keep their remaining time.
    void setNow(const QDateTime &localTime);
    // Runs every countdown that falls due within the next `ms` milliseconds.
    void advance(std::int64_t ms);
    std::int64_t elapsedMs() const { return m_elapsedMs; }
    int activeTimerCount() const { return static_cast<int>(m_due.size()); }

private:
    class Source;
    friend class Source;
    void schedule(Source *source, std::int64_t dueMs);
    void unschedule(Source *source);

    QDateTime m_start;
    std::int64_t m_elapsedMs = 0;
    std::uint64_t m_sequence = 0;
    // (due time, sequence) keeps countdowns with one deadline in start order.
    std::map<std::pair<std::int64_t, std::uint64_t>, Source *> m_due;
};

} // namespace platform
