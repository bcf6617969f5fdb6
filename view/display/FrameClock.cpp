/*
 * Derives numbered frames from the wall clock and tells the listeners which one has begun. Changes
 * to the listeners or the visibility lead to schedule(), which starts or stops the timer, and
 * tick() calls it again after telling everyone.
 */
#include "view/display/FrameClock.h"

#include "platform/Clock.h"

#include <algorithm>

namespace display {

FrameClock::FrameClock(platform::Clock &clock)
    : m_clock(clock),
      m_timer(clock.createTimer([this] { tick(); })),
      m_epochMs(clock.nowMs())
{ }

FrameClock::~FrameClock() = default;

qint64 FrameClock::timeMs() const
{
    const qint64 wall = m_clock.nowMs();
    // If the count stood at 5000 and the wall clock now gives 3000, the epoch moves back by 2000
    // and the count goes on from 5000.
    if (wall - m_epochMs < m_lastMs)
        m_epochMs = wall - m_lastMs; // the wall clock was put back
    m_lastMs = wall - m_epochMs;
    return m_lastMs;
}

qint64 FrameClock::frame() const
{
    return timeMs() * FRAMES_PER_SECOND / 1000;
}

// Rounds up because frame() rounds down: frame 1 starts at 1030 / 31 = 33 ms, while 32 ms still
// belongs to frame 0.
qint64 FrameClock::startOfFrame(qint64 frame)
{
    // The first whole millisecond of the frame.
    return (frame * 1000 + FRAMES_PER_SECOND - 1) / FRAMES_PER_SECOND;
}

int FrameClock::msToNextFrame() const
{
    const qint64 now = timeMs();
    return static_cast<int>(startOfFrame(now * FRAMES_PER_SECOND / 1000 + 1) - now);
}

void FrameClock::add(Listener &listener)
{
    if (contains(listener))
        return;
    m_listeners.push_back(&listener);
    schedule();
}

void FrameClock::remove(Listener &listener)
{
    std::erase(m_listeners, &listener);
    schedule();
}

bool FrameClock::contains(const Listener &listener) const
{
    return std::find(m_listeners.begin(), m_listeners.end(), &listener) != m_listeners.end();
}

void FrameClock::setOnScreen(bool onScreen)
{
    if (onScreen == m_onScreen)
        return;
    m_onScreen = onScreen;
    if (onScreen)
        tick(); // everything jumps to where its time says
    else
        schedule();
}

bool FrameClock::isTicking() const
{
    return m_timer->isActive();
}

void FrameClock::tick()
{
    const qint64 now = frame();
    // A listener may remove itself or others while it is told.
    const std::vector<Listener *> listeners = m_listeners;
    // The check keeps a listener that was removed, and perhaps destroyed, earlier in this round
    // from being called. One added meanwhile waits for the next tick.
    for (Listener *listener : listeners)
        if (contains(*listener))
            listener->onFrame(now);
    schedule();
}

void FrameClock::schedule()
{
    if (!m_onScreen || m_listeners.empty()) {
        m_timer->stop();
        return;
    }
    if (!m_timer->isActive())
        m_timer->start(msToNextFrame(), false);
}

} // namespace display
