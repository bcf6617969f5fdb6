/*
 * Computes positions without touching the window: the caller feeds each returned left edge back in
 * as the next one until nullopt ends the slide.
 */
#include "host/PopupGeometry.h"

#include <algorithm>

namespace host {

PopupGeometry::PopupGeometry(const QRect &workArea, const QRect &screen, const QSize &windowSize)
    : m_workArea(workArea),
      m_screen(screen.isValid() ? screen : workArea),
      m_windowSize(windowSize)
{ }

int PopupGeometry::shownLeft() const
{
    return parkedLeft() - m_windowSize.width();
}

int PopupGeometry::shownTop() const
{
    const int onPanel = m_workArea.top() + m_workArea.height() - m_windowSize.height();
    return std::max(onPanel, m_screen.top());
}

int PopupGeometry::parkedLeft() const
{
    // QRect::right() would be one pixel less than this sum.
    return m_workArea.left() + m_workArea.width();
}

std::optional<int> PopupGeometry::slideInStep(int left) const
{
    // With the shown edge at 1620, a slide from 1920 stops at 1640, since 1600 would pass it; TApp
    // then places the window at shownLeft() itself.
    if (left - kSlideStep < shownLeft())
        return std::nullopt;
    return left - kSlideStep;
}

std::optional<int> PopupGeometry::slideOutStep(int left) const
{
    // Standing exactly at the parked edge still takes a step: with 1920 parked, 1900 leads to
    // 1940, and the slide ends there.
    if (left > parkedLeft())
        return std::nullopt;
    return left + kSlideStep;
}

} // namespace host
