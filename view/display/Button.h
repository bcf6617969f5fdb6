#pragma once

#include "view/weather/ClickHandler.h"

#include <QGraphicsObject>
#include <QPainterPath>

namespace display {

// A button of the scene: a hit area of its own shape that shows the hand
// cursor, follows the pointer (up, over, down) and reports clicks, that is a
// press and a release of the left button within the area. Subclasses draw
// the states; the base draws nothing.
class Button : public QGraphicsObject {
    Q_OBJECT
public:
    enum class State { Up, Over, Down };

    Button(const QString &name, QPainterPath hitArea, QGraphicsItem *parent);

    // Replaces what a click runs; an empty handler ignores clicks.
    void setHandler(weather::ClickHandler handler) { m_handler = std::move(handler); }
    State state() const;

    QRectF boundingRect() const override;
    QPainterPath shape() const override { return m_hitArea; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    void setPointer(bool over, bool pressed);

    const QPainterPath m_hitArea;
    weather::ClickHandler m_handler;
    bool m_over = false;
    bool m_pressed = false;
};

} // namespace display
