#pragma once

#include "view/weather/Period.h"

#include <QMetaType>

namespace weather {

// What the application asks of a forecast panel (small panels p1 to p4, and
// the big panel through BigPanelView). The drawn panels implement it; the
// application calls, for every reply, setInfo (or clear, for a panel the
// reply has no period for) and then show.
class PanelView {
public:
    virtual ~PanelView() = default;

    // Shows the period: picks the condition picture and writes the texts.
    virtual void setInfo(const Period &period) = 0;
    // Fades the panel in from transparent; restarts a fade under way.
    virtual void show() = 0;
    // Shows no period: empty texts and a blank picture.
    virtual void clear() = 0;
};

} // namespace weather

Q_DECLARE_METATYPE(weather::PanelView *)
