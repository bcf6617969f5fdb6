/*
 * Turns hover, mouse, key and focus events into clicks and a state for subclasses to draw. The
 * hover and mouse handlers pass their two flags through setPointer(), which repaints only on a
 * change, and state() combines those flags with the focus. A release inside the area and the
 * accepted keys both end in click().
 */
#include "view/display/Button.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>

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
    // A press dragged off the area stops being Down, and dragging back makes it Down again.
    if (m_pressed && m_over)
        return State::Down;
    return m_over || hasFocus() ? State::Over : State::Up;
}

void Button::setSpokenName(const QString &name)
{
    m_spokenName = name;
    // Without a name the button cannot take the focus, so no keys reach it.
    setFlag(ItemIsFocusable, !name.isEmpty());
}

void Button::click()
{
    if (!m_handler)
        return;
    const weather::ClickHandler handler = m_handler; // it may replace itself
    handler();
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
    // The pressed flag is cleared before the handler runs, so state() does not report Down from
    // inside it.
    setPointer(inside, false);
    if (inside)
        click();
}

void Button::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Enter:
    case Qt::Key_Return:
        click();
        break;
    default:
        // Escape and the rest go on to the window.
        event->ignore();
    }
}

void Button::focusInEvent(QFocusEvent *)
{
    update();
}

void Button::focusOutEvent(QFocusEvent *)
{
    update();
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
