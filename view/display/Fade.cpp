/*
 * Moves an item's opacity up or down by counting frames. start() notes the current frame and
 * registers with the clock; onFrame() works from the distance to that frame, so skipped frames do
 * not lengthen the fade.
 */
#include "view/display/Fade.h"

#include <QGraphicsItem>

#include <algorithm>

namespace display {

Fade::Fade(QGraphicsItem &item, FrameClock &frames) : m_item(item), m_frames(frames) { }

Fade::~Fade()
{
    m_frames.remove(*this);
}

void Fade::show()
{
    start(true);
}

void Fade::hide()
{
    start(false);
}

bool Fade::isRunning() const
{
    return m_frames.contains(*this);
}

double Fade::opacityAfter(int tick)
{
    // Penner's quadratic ease-in-out from 0 to 1 over FRAMES ticks.
    const double u = std::clamp(tick, 0, FRAMES) / (FRAMES / 2.0);
    if (u < 1)
        return u * u / 2;
    // The second half joins the first at 0.5: tick 5 has u = 1 and gives 0.5, tick 10 has u = 2
    // and gives 1.
    return -((u - 1) * (u - 3) - 1) / 2;
}

void Fade::start(bool in)
{
    m_in = in;
    m_startFrame = m_frames.frame();
    m_item.setOpacity(in ? 0 : 1);
    m_frames.add(*this);
}

void Fade::onFrame(qint64 frame)
{
    const int tick = static_cast<int>(std::min<qint64>(frame - m_startFrame, FRAMES));
    const double shown = opacityAfter(tick);
    m_item.setOpacity(m_in ? shown : 1 - shown);
    if (tick >= FRAMES)
        m_frames.remove(*this);
}

} // namespace display
