/*
 * Holds a rectangle that neither draws nor takes the mouse, and maps it into another item's
 * coordinates.
 */
#include "view/display/Mask.h"

namespace display {

Mask::Mask(const QRectF &rect, QGraphicsItem *parent) : QGraphicsObject(parent), m_rect(rect)
{
    setObjectName(QStringLiteral("mask"));
    setFlag(ItemHasNoContents);
    setAcceptedMouseButtons(Qt::NoButton);
}

QPainterPath Mask::areaIn(const QGraphicsItem &item) const
{
    QPainterPath area;
    area.addRect(m_rect);
    // A path keeps its true outline under rotation.
    return item.mapFromItem(this, area);
}

} // namespace display
