#pragma once

#include "view/display/Fade.h"

#include <QGraphicsObject>

namespace weather {

// The update notice over the whole banner strip: orange, with "доступна
// новая версия приложения" over "скачать с сайта" in white. Its origin is
// the strip's centre.
class UpdateNotice final : public QGraphicsObject {
    Q_OBJECT
public:
    static const QString LINE;
    static const QString LINK;

    UpdateNotice(display::FrameClock &frames, QGraphicsItem *parent);

    // From transparent to opaque over ten frame ticks.
    void fadeIn() { m_fade.show(); }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    display::Fade m_fade;
};

} // namespace weather
