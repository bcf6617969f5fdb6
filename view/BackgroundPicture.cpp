#include "view/BackgroundPicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cstdint>

namespace view {
namespace {

constexpr int kWidth = 470;
constexpr int kHeight = 407;
// Rows of the forecast area, the small panels' band and the banner band;
// the frame takes row 0, row 406 and the outer columns.
constexpr int kForecastTop = 1, kForecastBottom = 225;
constexpr int kBandTop = 228, kBandBottom = 343;
constexpr int kBannerTop = 346, kBannerBottom = 405;

void row(QPainter &painter, int y, QRgb colour)
{
    painter.fillRect(QRectF(1, y, kWidth - 2, 1), QColor::fromRgb(colour));
}

void column(QPainter &painter, qreal x, int top, int bottom, QColor colour)
{
    painter.fillRect(QRectF(x, top, 1, bottom - top + 1), colour);
}

// A tile of fine grey noise for the band, the same on every run.
QImage bandNoise()
{
    constexpr int kTile = 64;
    QImage noise(kTile, kTile, QImage::Format_ARGB32_Premultiplied);
    std::uint32_t state = 0x2545f491;
    for (int y = 0; y < noise.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(noise.scanLine(y));
        for (int x = 0; x < noise.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            const int level = static_cast<int>(state >> 24); // 0..255
            const int alpha = 6 + level % 10;
            line[x] = level < 128 ? qRgba(0, 0, 0, alpha) : qRgba(alpha, alpha, alpha, alpha);
        }
    }
    return noise;
}

} // namespace

BackgroundPicture::BackgroundPicture(QGraphicsItem *parent)
    : QGraphicsObject(parent),
      m_noise(QPixmap::fromImage(bandNoise()))
{
    setObjectName(QStringLiteral("background"));
    setAcceptedMouseButtons(Qt::NoButton);
    setCacheMode(DeviceCoordinateCache);
}

QRectF BackgroundPicture::boundingRect() const
{
    return QRectF(0, 0, kWidth, kHeight);
}

void BackgroundPicture::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    paintFrame(*painter);
    paintForecastArea(*painter);
    row(*painter, kForecastBottom + 1, 0x1377b3);
    row(*painter, kForecastBottom + 2, 0x20abcd);
    paintPanelBand(*painter);
    row(*painter, kBandBottom + 1, 0x464048);
    row(*painter, kBandBottom + 2, 0x2e2b33);
    painter->fillRect(QRectF(1, kBannerTop, kWidth - 2, kBannerBottom - kBannerTop + 1),
        QColor(0x12, 0x52, 0x6e));
    painter->restore();
}

void BackgroundPicture::paintFrame(QPainter &painter) const
{
    const QColor line(0xf7, 0xf7, 0xf7, 155);
    const QColor nearCorner(0xf7, 0xf7, 0xf7, 78);
    // Each side without its corner pixels.
    painter.fillRect(QRectF(1, 0, kWidth - 2, 1), line);
    painter.fillRect(QRectF(1, kHeight - 1, kWidth - 2, 1), line);
    painter.fillRect(QRectF(0, 1, 1, kHeight - 2), line);
    painter.fillRect(QRectF(kWidth - 1, 1, 1, kHeight - 2), line);
    // The corner pixels stay clear and their neighbours half so.
    for (const QPoint corner : {QPoint(0, 0), QPoint(kWidth - 1, 0), QPoint(0, kHeight - 1),
             QPoint(kWidth - 1, kHeight - 1)}) {
        const int dx = corner.x() == 0 ? 1 : -1;
        const int dy = corner.y() == 0 ? 1 : -1;
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(QRectF(corner.x() + dx, corner.y(), 1, 1), nearCorner);
        painter.fillRect(QRectF(corner.x(), corner.y() + dy, 1, 1), nearCorner);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
}

void BackgroundPicture::paintForecastArea(QPainter &painter) const
{
    const QRectF area(1, kForecastTop, kWidth - 2, kForecastBottom - kForecastTop + 1);
    // An ellipse through the centres of the area's outermost pixels, brightest
    // in the middle, so that every edge is at its darkest.
    QRadialGradient vignette(QPointF(0, 0), 1);
    vignette.setColorAt(0.0, QColor(0x1f, 0xad, 0xd8));
    vignette.setColorAt(0.45, QColor(0x1c, 0x9a, 0xc4));
    vignette.setColorAt(0.8, QColor(0x16, 0x70, 0x96));
    vignette.setColorAt(1.0, QColor(0x12, 0x53, 0x6f));
    QBrush brush(vignette);
    const qreal rx = area.width() / 2 - 0.5, ry = area.height() / 2 - 0.5;
    brush.setTransform(QTransform(rx, 0, 0, ry, area.center().x(), area.center().y()));
    painter.fillRect(area, brush);
}

void BackgroundPicture::paintPanelBand(QPainter &painter) const
{
    const QRectF band(1, kBandTop, kWidth - 2, kBandBottom - kBandTop + 1);
    QLinearGradient shade(band.topLeft(), band.bottomLeft());
    shade.setColorAt(0, QColor(0x55, 0x54, 0x59));
    shade.setColorAt(1, QColor(0x30, 0x30, 0x35));
    painter.fillRect(band, shade);
    painter.drawTiledPixmap(band, m_noise);
    // A faint groove between neighbouring columns: a dark line, a light one.
    for (const int x : {117, 234, 352}) {
        column(painter, x, kBandTop, kBandBottom, QColor(0x24, 0x24, 0x28, 150));
        column(painter, x + 1, kBandTop, kBandBottom, QColor(0x6a, 0x69, 0x6e, 70));
    }
}

} // namespace view
