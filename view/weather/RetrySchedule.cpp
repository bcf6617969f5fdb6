/*
 * Waits longer after each failure: failed starts the timer before it doubles the wait, giving 30,
 * 60, 120, 240, then 300 s.
 */
#include "view/weather/RetrySchedule.h"

#include <algorithm>

namespace weather {

RetrySchedule::RetrySchedule(platform::Clock &clock, std::function<void()> retry)
    : m_timer(clock, std::move(retry))
{ }

void RetrySchedule::failed()
{
    m_timer.start(m_nextMs);
    m_nextMs = std::min(m_nextMs * 2, LONGEST_MS);
}

void RetrySchedule::reset()
{
    m_timer.stop();
    m_nextMs = FIRST_MS;
}

} // namespace weather
