#pragma once

#include "view/display/Button.h"
#include "view/weather/RefreshControl.h"

namespace display {
class FrameClock;
class Spinner;
} // namespace display

namespace weather {

// The refresh button: turning arrows under a clickable disc of radius 11
// centred on the origin. The arrows rest until a request starts.
class RefreshButton final : public display::Button, public RefreshControl {
    Q_OBJECT
public:
    static constexpr qreal DISC_RADIUS = 11;

    explicit RefreshButton(display::FrameClock &frames, QGraphicsItem *parent = nullptr);

    void startAnim() override;
    void stopAnim() override;
    void setClickHandler(ClickHandler handler) override { setHandler(std::move(handler)); }

private:
    display::Spinner *const loading;
};

} // namespace weather
