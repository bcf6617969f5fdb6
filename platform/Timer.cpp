/*
 * Turns the ticks of a clock's timer source into a Qt signal, with restart() deciding from the
 * enabled flag and the interval whether the source runs.
 */
#include "platform/Timer.h"

namespace platform {

Timer::Timer(Clock &clock, int intervalMs, bool enabled, QObject *parent)
    : QObject(parent),
      m_source(clock.createTimer([this] { emit timeout(); })),
      m_intervalMs(intervalMs),
      m_enabled(enabled)
{
    restart();
}

Timer::~Timer() = default;

bool Timer::isRunning() const
{
    return m_source->isActive();
}

void Timer::setInterval(int intervalMs)
{
    if (intervalMs == m_intervalMs)
        return;
    m_intervalMs = intervalMs;
    restart();
}

void Timer::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    restart();
}

void Timer::restart()
{
    // An interval set while disabled ends in stop() here and takes effect once the timer is
    // enabled.
    if (m_enabled && m_intervalMs > 0)
        m_source->start(m_intervalMs, true);
    else
        m_source->stop();
}

} // namespace platform
