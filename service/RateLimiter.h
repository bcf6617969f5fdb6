#pragma once

#include <QDateTime>

#include <deque>

namespace service {

// The most calls the service makes to the weather source, kept below the
// free terms of Open-Meteo (600 a minute, 5,000 an hour, 10,000 a day).
struct RateLimits {
    int perMinute = 500;
    int perHour = 4000;
    int perDay = 8000;
};

// Sliding-window budget of upstream calls. Not thread-safe: the one upstream
// worker owns it.
class RateLimiter {
public:
    explicit RateLimiter(RateLimits limits = {}) : m_limits(limits) { }

    // Spends one call at `now`; false when a window is full or calls are paused.
    bool tryAcquire(const QDateTime &now);
    // No calls before `until` (after the source said "too many requests").
    void pauseUntil(const QDateTime &until) { m_pausedUntil = until; }

private:
    int callsSince(qint64 fromMs) const;

    RateLimits m_limits;
    QDateTime m_pausedUntil;
    std::deque<qint64> m_calls; // ms since the epoch, ascending, the last day's
};

} // namespace service
