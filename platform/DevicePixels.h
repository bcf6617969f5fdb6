#pragma once

#include <QPoint>

class QScreen;

namespace platform {

// Qt places windows in logical pixels; the X server, window managers and
// tray hosts speak device pixels. A screen's top-left corner is the same in
// both; from there a logical pixel spans the screen's device pixel ratio.
namespace DevicePixels {

// The screen that holds the device pixel `device`; the primary one when none does.
QScreen *screenAt(QPoint device);
QPoint toDevice(QPoint logical);
QPoint fromDevice(QPoint device);

} // namespace DevicePixels
} // namespace platform
