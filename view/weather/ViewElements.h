#pragma once

#include "view/weather/BannerControl.h"
#include "view/weather/BigPanelView.h"
#include "view/weather/CloseControl.h"
#include "view/weather/PanelView.h"
#include "view/weather/RefreshControl.h"

namespace weather {

// The scene's elements that the application drives, by their instance names.
// They are complete before the application starts and outlive it.
struct ViewElements {
    BigPanelView &panelBig;
    PanelView &p1;
    PanelView &p2;
    PanelView &p3;
    PanelView &p4;
    BannerControl &banner;
    RefreshControl &refresh;
    CloseControl &close_btn;
};

} // namespace weather
