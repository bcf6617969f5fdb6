/*
 * Keeps a sliding one-minute window of start times for each address. A refused try is not
 * recorded, so asking again does not lengthen the wait.
 */
#include "service/FetchBudget.h"

namespace service {
namespace {

constexpr qint64 kWindowMs = 60'000;

} // namespace

std::chrono::seconds FetchBudget::tryStart(const std::string &address, qint64 nowMs)
{
    // Sweeping walks the whole map, so it waits until the map is full.
    if (m_started.size() >= MAX_ADDRESSES)
        forgetIdle(nowMs);
    if (m_started.size() >= MAX_ADDRESSES && !m_started.count(address))
        return std::chrono::seconds(kWindowMs / 1000); // too many clients at once: wait a minute
    std::deque<qint64> &started = m_started[address];
    while (!started.empty() && started.front() <= nowMs - kWindowMs)
        started.pop_front();
    if (static_cast<int>(started.size()) < m_perMinute) {
        started.push_back(nowMs);
        return std::chrono::seconds(0);
    }
    // Time until the oldest start leaves the window, rounded up: 1001 ms gives 2 s.
    const qint64 waitMs = started.front() + kWindowMs - nowMs;
    return std::chrono::seconds(std::max<qint64>(1, (waitMs + 999) / 1000));
}

void FetchBudget::forgetIdle(qint64 nowMs)
{
    std::erase_if(m_started, [nowMs](const auto &item) {
        return item.second.empty() || item.second.back() <= nowMs - kWindowMs;
    });
}

} // namespace service
