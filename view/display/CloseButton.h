#pragma once

#include "view/display/Button.h"
#include "view/weather/CloseControl.h"

#include <QSvgRenderer>

namespace display {

// The white close cross on a square hit area of 35 x 35 centred on the
// origin. The cross grows 1.32 times while the pointer is over the square.
class CloseButton final : public Button, public weather::CloseControl {
    Q_OBJECT
public:
    static constexpr qreal HIT_SIDE = 35;
    static constexpr qreal OVER_SCALE = 1.32;

    explicit CloseButton(QGraphicsItem *parent = nullptr);

    void setClickHandler(weather::ClickHandler handler) override { setHandler(std::move(handler)); }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QSvgRenderer m_cross;
};

} // namespace display
