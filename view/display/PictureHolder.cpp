/*
 * Shows a raster picture over a coloured rectangle and fades each new one in. showPicture() swaps
 * the child item's pixmap and restarts the fade. The child is clipped to shape(), which is the
 * mask's area; the holder's own background is not.
 */
#include "view/display/PictureHolder.h"

#include "view/display/Mask.h"

#include <QPainter>

namespace display {

// A raster picture at its natural size, one pixel per unit.
class PictureHolder::Picture final : public QGraphicsObject {
public:
    explicit Picture(QGraphicsItem *parent) : QGraphicsObject(parent)
    {
        setObjectName(QStringLiteral("picture"));
        setAcceptedMouseButtons(Qt::NoButton);
    }
    void setPixmap(const QPixmap &pixmap)
    {
        // Has to come before the new pixmap, as boundingRect() depends on it and the scene must
        // still see the old area.
        prepareGeometryChange();
        m_pixmap = pixmap;
        m_pixmap.setDevicePixelRatio(1);
        update();
    }
    QRectF boundingRect() const override { return QRectF(m_pixmap.rect()); }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawPixmap(0, 0, m_pixmap);
    }

private:
    QPixmap m_pixmap;
};

// The mask is kept by reference and must outlive the holder. The fade refers to the picture, so
// m_picture has to be initialised first.
PictureHolder::PictureHolder(const QString &name, const QRectF &rect, QRgb colour, const Mask &mask,
    FrameClock &frames, int fadeMs, QGraphicsItem *parent)
    : QGraphicsObject(parent),
      m_rect(rect),
      m_colour(colour),
      m_mask(mask),
      m_picture(new Picture(this)),
      m_fade(*m_picture, frames, fadeMs)
{
    setObjectName(name);
    setFlag(ItemClipsChildrenToShape);
    setAcceptedMouseButtons(Qt::NoButton);
    // Keeps the empty picture transparent until showPicture() starts the fade.
    m_picture->setOpacity(0);
}

PictureHolder::~PictureHolder() = default;

void PictureHolder::showPicture(const QImage &picture)
{
    m_picture->setPixmap(QPixmap::fromImage(picture));
    m_fade.start();
}

QGraphicsItem &PictureHolder::picture() const
{
    return *m_picture;
}

QPainterPath PictureHolder::shape() const
{
    return m_mask.areaIn(*this);
}

void PictureHolder::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->fillRect(m_rect, QColor::fromRgba(m_colour));
}

} // namespace display
