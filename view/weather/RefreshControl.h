#pragma once

#include "view/weather/ClickHandler.h"

namespace weather {

// The refresh button with its turning arrows.
class RefreshControl {
public:
    virtual ~RefreshControl() = default;

    // The arrows turn on from where they rest; nothing if they already turn.
    virtual void startAnim() = 0;
    // The arrows stop where they are; nothing if they rest.
    virtual void stopAnim() = 0;
    // Replaces the handler that a click on the button runs.
    virtual void setClickHandler(ClickHandler handler) = 0;
};

} // namespace weather
