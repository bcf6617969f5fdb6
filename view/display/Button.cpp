#include "view/display/Button.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>

namespace display {

Button::Button(const QString &name, QPainterPath hitArea, QGraphicsItem *parent)
    : QGraphicsObject(parent),
      m_hitArea(std::move(hitArea))
{
    setObjectName(name);
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setCursor(Qt::PointingHandCursor);
}

Button::State Button::state() const
{
    if (m_pressed && m_over)
        return State::Down;
    return m_over ? State::Over : State::Up;
}

QRectF Button::boundingRect() const
{
    return m_hitArea.boundingRect();
}

void Button::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) { }

void Button::hoverEnterEvent(QGraphicsSceneHoverEvent *)
{
    setPointer(true, m_pressed);
}

void Button::hoverLeaveEvent(QGraphicsSceneHoverEvent *)
{
    setPointer(false, m_pressed);
}

void Button::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    setPointer(true, true);
    event->accept();
}

void Button::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    // The button grabs the mouse while pressed; hover events pause meanwhile.
    setPointer(m_hitArea.contains(event->pos()), true);
}

void Button::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    const bool inside = m_hitArea.contains(event->pos());
    setPointer(inside, false);
    if (!inside || !m_handler)
        return;
    const weather::ClickHandler handler = m_handler; // it may replace itself
    handler();
}

void Button::setPointer(bool over, bool pressed)
{
    if (over == m_over && pressed == m_pressed)
        return;
    m_over = over;
    m_pressed = pressed;
    update();
}

} // namespace display
