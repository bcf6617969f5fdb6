#include "host/PopupGeometry.h"

namespace host {

PopupGeometry::PopupGeometry(const QRect &workArea, const QSize &windowSize)
    : m_workArea(workArea),
      m_windowSize(windowSize)
{ }

int PopupGeometry::shownLeft() const
{
    return parkedLeft() - m_windowSize.width();
}

int PopupGeometry::shownTop() const
{
    return m_workArea.top() + m_workArea.height() - m_windowSize.height() + kBottomOverlap;
}

int PopupGeometry::parkedLeft() const
{
    return m_workArea.left() + m_workArea.width();
}

std::optional<int> PopupGeometry::slideInStep(int left) const
{
    if (left - kSlideStep < shownLeft())
        return std::nullopt;
    return left - kSlideStep;
}

std::optional<int> PopupGeometry::slideOutStep(int left) const
{
    if (left > parkedLeft())
        return std::nullopt;
    return left + kSlideStep;
}

} // namespace host
