#pragma once

#include <QGraphicsObject>
#include <QPixmap>

namespace view {

// The stage's background picture, 470 x 407: a translucent light frame with
// rounded corners, the blue forecast area, the grey band of the four small
// panels with its fine noise and separators, the banner band, and the bevels
// between them. Drawn as shapes, so it stays sharp at any scale.
class BackgroundPicture final : public QGraphicsObject {
    Q_OBJECT
public:
    explicit BackgroundPicture(QGraphicsItem *parent = nullptr);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    void paintFrame(QPainter &painter) const;
    void paintForecastArea(QPainter &painter) const;
    void paintPanelBand(QPainter &painter) const;

    QPixmap m_noise;
};

} // namespace view
