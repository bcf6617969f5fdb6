#pragma once

#include "view/weather/ClickHandler.h"

#include <QGraphicsObject>
#include <QPainterPath>

namespace display {

// A button of the scene: a hit area of its own shape that shows the hand
// cursor, follows the pointer (up, over, down) and reports clicks, that is a
// press and a release of the left button within the area. Subclasses draw
// the states; the base draws nothing. A button with a spoken name is also a
// control of the keyboard: it takes the focus (and shows it as the pointer
// over it), Space and Enter press it, and screen readers read it by that name.
class Button : public QGraphicsObject {
    Q_OBJECT
public:
    enum class State { Up, Over, Down };

    Button(const QString &name, QPainterPath hitArea, QGraphicsItem *parent);

    // Replaces what a click runs; an empty handler ignores clicks.
    void setHandler(weather::ClickHandler handler) { m_handler = std::move(handler); }
    State state() const;
    const QString &spokenName() const { return m_spokenName; }
    void setSpokenName(const QString &name);
    // Runs what a click runs.
    void click();

    QRectF boundingRect() const override;
    QPainterPath shape() const override { return m_hitArea; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void setPointer(bool over, bool pressed);

    const QPainterPath m_hitArea;
    weather::ClickHandler m_handler;
    QString m_spokenName;
    bool m_over = false;
    bool m_pressed = false;
};

} // namespace display
