#include "view/weather/DefaultBannerPicture.h"

#include "view/display/TextStyle.h"

#include <QFontMetricsF>
#include <QPainter>

namespace weather {
namespace {

const QRectF kStrip(0, 0, 468, 60);
// The caption spans this box, centred in the strip.
const QRectF kCaptionBox(61, 24, 344, 16);

} // namespace

const QString DefaultBannerPicture::CAPTION = QStringLiteral("ЗДЕСЬ МОГЛА БЫ БЫТЬ ВАША РЕКЛАМА");

DefaultBannerPicture::DefaultBannerPicture(QGraphicsItem *parent) : QGraphicsObject(parent)
{
    setObjectName(QStringLiteral("container"));
    setAcceptedMouseButtons(Qt::NoButton);
    setCacheMode(DeviceCoordinateCache);
}

QRectF DefaultBannerPicture::boundingRect() const
{
    return kStrip;
}

void DefaultBannerPicture::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->fillRect(kStrip, QColor(0x66, 0x66, 0x66));
    // The caption fills the box's width; its capitals sit in the box's
    // middle, with room below for the tails of Д and Щ.
    QFont font = display::TextStyle::NoticeLink.font();
    font.setPixelSize(100);
    const QFontMetricsF metrics(font);
    const qreal scale = kCaptionBox.width() / metrics.horizontalAdvance(CAPTION);
    const qreal baseline = kCaptionBox.center().y() - 1 + metrics.capHeight() * scale / 2;
    painter->translate(kCaptionBox.left(), baseline);
    painter->scale(scale, scale);
    painter->setFont(font);
    painter->setPen(QColor(0xfe, 0xce, 0x02));
    painter->drawText(QPointF(0, 0), CAPTION);
}

} // namespace weather
