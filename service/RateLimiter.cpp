/*
 * Keeps the time of each granted call and allows another only while the minute, hour and day
 * windows all have room. Refused calls are not recorded, so asking again does not prolong the
 * wait.
 */
#include "service/RateLimiter.h"

#include <algorithm>

namespace service {
namespace {

constexpr qint64 kMinuteMs = 60'000;
constexpr qint64 kHourMs = 60 * kMinuteMs;
constexpr qint64 kDayMs = 24 * kHourMs;

} // namespace

int RateLimiter::callsSince(qint64 fromMs) const
{
    // The binary search needs m_calls ascending. A call made exactly at fromMs is not counted, so
    // one 60,000 ms old has left the minute's window.
    return static_cast<int>(
        m_calls.end() - std::upper_bound(m_calls.begin(), m_calls.end(), fromMs));
}

bool RateLimiter::tryAcquire(const QDateTime &now)
{
    if (m_pausedUntil.isValid() && now < m_pausedUntil)
        return false;
    // A clock set back must not let calls through twice: time only moves on.
    const qint64 nowMs = std::max(now.toMSecsSinceEpoch(), m_calls.empty() ? 0 : m_calls.back());
    while (!m_calls.empty() && m_calls.front() <= nowMs - kDayMs)
        m_calls.pop_front();
    // The day needs no search: after the pruning above, the deque holds just that window's calls.
    if (callsSince(nowMs - kMinuteMs) >= m_limits.perMinute
        || callsSince(nowMs - kHourMs) >= m_limits.perHour
        || static_cast<int>(m_calls.size()) >= m_limits.perDay)
        return false;
    m_calls.push_back(nowMs);
    return true;
}

} // namespace service
