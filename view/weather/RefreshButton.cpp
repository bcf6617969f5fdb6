/*
 * Puts the spinner inside the button as its child item, so the arrows move with the disc that
 * takes the clicks; startAnim and stopAnim only pass on to it.
 */
#include "view/weather/RefreshButton.h"

#include "view/display/Spinner.h"

namespace weather {
namespace {

QPainterPath disc()
{
    QPainterPath path;
    path.addEllipse(QPointF(0, 0), RefreshButton::DISC_RADIUS, RefreshButton::DISC_RADIUS);
    return path;
}

} // namespace

RefreshButton::RefreshButton(display::FrameClock &frames, QGraphicsItem *parent)
    : Button(QStringLiteral("refresh"), disc(), parent),
      loading(new display::Spinner(QStringLiteral("loading"), frames, this))
{
    // The arrows turn about the button's origin.
    loading->setPos(-0.1, -0.15);
    // Scales about the spinner's own origin; the offset set above stays in the button's units.
    loading->setTransform(QTransform::fromScale(0.702, 0.700));
    loading->stop();
}

void RefreshButton::startAnim()
{
    loading->play();
}

void RefreshButton::stopAnim()
{
    loading->stop();
}

} // namespace weather
