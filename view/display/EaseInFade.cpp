/*
 * Raises an item's opacity by elapsed time: start() registers with the frame clock, and onFrame()
 * unregisters once the duration is over.
 */
#include "view/display/EaseInFade.h"

#include <QGraphicsItem>

#include <algorithm>

namespace display {

EaseInFade::EaseInFade(QGraphicsItem &item, FrameClock &frames, int durationMs)
    : m_item(item),
      m_frames(frames),
      m_durationMs(std::max(durationMs, 1))
{ }

EaseInFade::~EaseInFade()
{
    m_frames.remove(*this);
}

void EaseInFade::start()
{
    m_startMs = m_frames.timeMs();
    m_item.setOpacity(0);
    m_frames.add(*this);
}

bool EaseInFade::isRunning() const
{
    return m_frames.contains(*this);
}

void EaseInFade::onFrame(qint64)
{
    // The cap makes a late tick end at exactly 1. Of 200 ms, 100 give 0.25 and 230 count as 200.
    const qint64 elapsed = std::min<qint64>(m_frames.timeMs() - m_startMs, m_durationMs);
    const double part = static_cast<double>(elapsed) / m_durationMs;
    m_item.setOpacity(part * part);
    if (elapsed >= m_durationMs)
        m_frames.remove(*this);
}

} // namespace display
