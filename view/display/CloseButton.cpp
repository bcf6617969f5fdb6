/*
 * Draws a cross on a square button and enlarges it whenever state() is not Up, so for hover, press
 * and keyboard focus alike. Clicks and hit testing come from Button.
 */
#include "view/display/CloseButton.h"

#include "assets/AssetPaths.h"

#include <QPainter>

namespace display {
namespace {

QPainterPath hitSquare()
{
    QPainterPath square;
    // Centred on the origin, from -17.5 to 17.5, so scaling leaves the cross in place.
    square.addRect(-CloseButton::HIT_SIDE / 2, -CloseButton::HIT_SIDE / 2, CloseButton::HIT_SIDE,
        CloseButton::HIT_SIDE);
    return square;
}

} // namespace

CloseButton::CloseButton(QGraphicsItem *parent)
    : Button(QStringLiteral("close_btn"), hitSquare(), parent),
      m_cross(assets::closeCrossPicture())
{ }

void CloseButton::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // The picture's viewBox is the hit square, centred on the origin.
    const qreal scale = state() == State::Up ? 1 : OVER_SCALE;
    const qreal side = HIT_SIDE * scale;
    m_cross.render(painter, QRectF(-side / 2, -side / 2, side, side));
}

} // namespace display
