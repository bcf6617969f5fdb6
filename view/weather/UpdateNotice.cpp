/*
 * Paints a fixed strip with two centred lines of text; the fade works on the finished item and
 * paint knows nothing of it.
 */
#include "view/weather/UpdateNotice.h"

#include "view/display/TextStyle.h"

#include <QFontMetricsF>
#include <QPainter>

namespace weather {
namespace {

using display::TextStyle;

// The strip, and the two baselines, relative to the strip's centre.
const QRectF kStrip(-234, -30, 468, 60);
// 23.05 below the strip's top edge at -30, which is -6.95 from the centre.
constexpr qreal kLineBaseline = 23.05 - 30;
constexpr qreal kLinkBaseline = 41.1 - 30;

void drawCentred(QPainter &painter, const TextStyle &style, const QString &text, qreal baseline)
{
    const QFont font = style.font();
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(style.colour));
    // The point is the left end of the baseline, so a text 200 wide starts at -100.
    painter.drawText(QPointF(-QFontMetricsF(font).horizontalAdvance(text) / 2, baseline), text);
}

} // namespace

const QString UpdateNotice::LINE = QStringLiteral("доступна новая версия приложения");
const QString UpdateNotice::LINK = QStringLiteral("скачать с сайта");

UpdateNotice::UpdateNotice(display::FrameClock &frames, QGraphicsItem *parent)
    : QGraphicsObject(parent),
      m_fade(*this, frames)
{
    setObjectName(QStringLiteral("update"));
    // Accepting no button lets Qt offer a press to the items beneath.
    setAcceptedMouseButtons(Qt::NoButton);
    // Qt reuses the painted pixmap until the content or its scale on screen changes.
    setCacheMode(DeviceCoordinateCache);
}

QRectF UpdateNotice::boundingRect() const
{
    return kStrip;
}

void UpdateNotice::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->fillRect(kStrip, QColor(0xff, 0x66, 0x00));
    drawCentred(*painter, TextStyle::NoticeLine, LINE, kLineBaseline);
    drawCentred(*painter, TextStyle::NoticeLink, LINK, kLinkBaseline);
}

} // namespace weather
