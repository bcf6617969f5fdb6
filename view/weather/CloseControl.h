#pragma once

#include "view/weather/ClickHandler.h"

namespace weather {

// The close button: it only reports clicks.
class CloseControl {
public:
    virtual ~CloseControl() = default;

    // Replaces the handler that a click on the button runs.
    virtual void setClickHandler(ClickHandler handler) = 0;
};

} // namespace weather
