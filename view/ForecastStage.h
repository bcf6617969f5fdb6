#pragma once

#include "view/display/FrameClock.h"
#include "view/weather/ViewElements.h"

#include <QGraphicsScene>

namespace platform {
class Clock;
}

namespace display {
class CloseButton;
}

namespace weather {
class BannerStrip;
class PanelBig;
class PanelSmall;
class RefreshButton;
} // namespace weather

namespace view {

// The forecast view's scene, 470 x 407, with every element in its place,
// back to front: the background picture, the big panel, the small panels p1
// to p4, the banner strip, the close button and the refresh button.
class ForecastStage {
public:
    static constexpr int WIDTH = 470;
    static constexpr int HEIGHT = 407;
    static constexpr int SMALL_PANELS = 4;

    explicit ForecastStage(platform::Clock &clock);
    ~ForecastStage();
    ForecastStage(const ForecastStage &) = delete;
    ForecastStage &operator=(const ForecastStage &) = delete;

    QGraphicsScene &scene() { return m_scene; }
    display::FrameClock &frames() { return m_frames; }

    weather::PanelBig &panelBig() const { return *m_panelBig; }
    // Small panel 1 to 4.
    weather::PanelSmall &smallPanel(int number) const;
    weather::BannerStrip &banner() const { return *m_banner; }
    weather::RefreshButton &refresh() const { return *m_refresh; }
    display::CloseButton &closeButton() const { return *m_close; }

    // What the application drives, with the banner logic that runs the strip.
    weather::ViewElements elements(weather::BannerControl &bannerLogic) const;

private:
    // Declared first: the elements stop listening to it as they go.
    display::FrameClock m_frames;
    QGraphicsScene m_scene;
    weather::PanelBig *m_panelBig;
    weather::PanelSmall *m_small[SMALL_PANELS];
    weather::BannerStrip *m_banner;
    display::CloseButton *m_close;
    weather::RefreshButton *m_refresh;
};

} // namespace view
