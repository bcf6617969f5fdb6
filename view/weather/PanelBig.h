#pragma once

#include "view/weather/BigPanelView.h"
#include "view/weather/Panel.h"

namespace platform {
class Clock;
}

namespace display {
class CachedDropShadow;
}

namespace weather {

// The big panel: the current conditions with the place, date, weekday and
// time of the update, the temperature and the precipitation, wind, humidity
// and pressure.
// Its texts and picture carry a drop shadow.
class PanelBig final : public Panel, public BigPanelView {
    Q_OBJECT
public:
    PanelBig(
        display::FrameClock &frames, const platform::Clock &clock, QGraphicsItem *parent = nullptr);

    // The title becomes the city and a line break; setInfo adds to it.
    void setLocation(const QString &city) override;
    // The picture, then the date, weekday and time of this moment under the
    // title, the details, the description (kept when the period has none) and
    // the temperature.
    void setInfo(const Period &period) override;
    void clear() override;

    // The description's lines: precipitation where given, wind, then
    // humidity and pressure where given.
    static QString detailsText(const Period &period);
    const display::CachedDropShadow &shadow() const { return *m_shadow; }

private:
    const platform::Clock &m_clock;
    display::TextField *const description_txt;
    display::TextField *const temp_txt;
    display::CachedDropShadow *const m_shadow;
};

} // namespace weather
