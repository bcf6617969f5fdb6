#pragma once

#include "view/display/EaseInFade.h"

#include <QGraphicsObject>
#include <QPixmap>

namespace display {

class Mask;

// A filled rectangle that holds one picture on top of it, clipped to a mask.
// A new picture replaces the old one and fades in from transparent.
class PictureHolder final : public QGraphicsObject {
    Q_OBJECT
public:
    PictureHolder(const QString &name, const QRectF &rect, QRgb colour, const Mask &mask,
        FrameClock &frames, int fadeMs, QGraphicsItem *parent);
    ~PictureHolder() override;

    void showPicture(const QImage &picture);
    // The item that shows the picture (transparent until the first one).
    QGraphicsItem &picture() const;

    QRectF boundingRect() const override { return m_rect; }
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    class Picture;

    const QRectF m_rect;
    const QRgb m_colour;
    const Mask &m_mask;
    Picture *const m_picture;
    EaseInFade m_fade;
};

} // namespace display
