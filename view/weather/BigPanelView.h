#pragma once

#include "view/weather/PanelView.h"

#include <QString>

namespace weather {

// The big panel: a panel that also shows the location. Derived virtually, so
// that a drawn big panel may take setInfo/show from a panel base class that
// implements PanelView as well.
class BigPanelView : public virtual PanelView {
public:
    // Replaces the title with the city name and a line break; the following
    // setInfo appends the date, weekday and time to it, so the application
    // always calls setLocation first.
    virtual void setLocation(const QString &city) = 0;
};

} // namespace weather
