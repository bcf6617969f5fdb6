#pragma once

#include <QGraphicsObject>

namespace weather {

// The banner strip's own picture, shown until a banner loads: flat grey with
// "ЗДЕСЬ МОГЛА БЫ БЫТЬ ВАША РЕКЛАМА" in yellow capitals across its middle.
class DefaultBannerPicture final : public QGraphicsObject {
    Q_OBJECT
public:
    static const QString CAPTION;

    explicit DefaultBannerPicture(QGraphicsItem *parent);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
};

} // namespace weather
