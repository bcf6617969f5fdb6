#pragma once

#include <QRect>
#include <QSize>

#include <optional>

namespace host {

// Where the popup window stands: shown at the bottom-right corner of the work
// area, parked just beyond its right edge, and the slide between the two.
// The work area's own right and bottom edges are used, so a panel at the top
// or on the left does not push the window off the corner, and the window
// never covers a panel below the work area. A window taller than the work
// area keeps its top on the screen.
class PopupGeometry {
public:
    static constexpr int kSlideStep = 40;

    PopupGeometry(const QRect &workArea, const QRect &screen, const QSize &windowSize);

    int shownLeft() const;
    int shownTop() const;
    // The first left edge beyond the work area; a window whose left edge has
    // passed it is out of sight.
    int parkedLeft() const;
    // The window's outer size the positions are reckoned for.
    QSize windowSize() const { return m_windowSize; }

    // One slide-in tick from `left`: the next left edge, or nullopt when the
    // next step would pass the shown position (the slide ends there).
    std::optional<int> slideInStep(int left) const;
    // One slide-out tick from `left`: the next left edge, or nullopt once the
    // window has passed the parked position (the slide ends and it hides).
    std::optional<int> slideOutStep(int left) const;

private:
    QRect m_workArea;
    QRect m_screen;
    QSize m_windowSize;
};

} // namespace host
