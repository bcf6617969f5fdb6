#pragma once

#include <QString>

class QPainter;
class QRectF;

namespace platform {

// Draws one tray picture into a square of any size: the condition picture,
// and when a temperature is given, the temperature in white on a dark plate so
// that it reads on light and dark panels alike. Small squares put the plate
// over the lower part of the picture; from 32 pixels on the picture stands
// above the plate. The picture gets a dark rim outside its white outline, so
// that its edge reads on light panels too. Everything is drawn as outlines,
// so every size is sharp, HiDPI included. A temperature too wide for the square is narrowed, then
// made smaller; before its digits would get smaller than kMinDigitHeight it
// loses its "+", then its "°".
namespace TrayPictureDrawing {

// The smallest digits that still read, in device pixels.
constexpr int kMinDigitHeight = 8;

void draw(QPainter &painter, const QRectF &square, int picture, const QString &temperature);

} // namespace TrayPictureDrawing

} // namespace platform
