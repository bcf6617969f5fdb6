#pragma once

#include <QImage>

namespace view {

class ForecastStage;

// The whole stage drawn at `scale` pixels per unit, on a transparent ground.
QImage renderStage(ForecastStage &stage, qreal scale = 1);

} // namespace view
