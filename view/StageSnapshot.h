#pragma once

#include <QImage>

namespace platform {
class VirtualClock;
}

namespace weather {
class ForecastReply;
}

namespace view {

class ForecastStage;

// Fills the stage from a reply in the application's order (the location and
// the current period at once, the small panels 100 ms apart) and lets the
// virtual clock run until every fade has ended.
void playReply(
    ForecastStage &stage, const weather::ForecastReply &reply, platform::VirtualClock &clock);

// The whole stage drawn at `scale` pixels per unit, on a transparent ground.
QImage renderStage(ForecastStage &stage, qreal scale = 1);

} // namespace view
