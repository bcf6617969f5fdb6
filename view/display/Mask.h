#pragma once

#include <QGraphicsObject>

namespace display {

// An invisible rectangle that another item clips its content to.
class Mask final : public QGraphicsObject {
    Q_OBJECT
public:
    Mask(const QRectF &rect, QGraphicsItem *parent);

    // The rectangle in the coordinates of `item`.
    QPainterPath areaIn(const QGraphicsItem &item) const;

    QRectF boundingRect() const override { return m_rect; }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override { }

private:
    const QRectF m_rect;
};

} // namespace display
