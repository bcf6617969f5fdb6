#include "platform/TrayPictureDrawing.h"

#include "assets/AssetPaths.h"
#include "assets/EmbeddedFonts.h"

#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <QSvgRenderer>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace platform::TrayPictureDrawing {
namespace {

constexpr int kLargeSize = 32;
// Narrowest a temperature is squeezed to, as a share of its natural width.
constexpr qreal kNarrowest = 0.7;

QSvgRenderer &pictureRenderer(int picture)
{
    static std::array<std::unique_ptr<QSvgRenderer>, assets::kTrayPictureCount> renderers;
    auto &renderer = renderers.at(static_cast<size_t>(picture));
    if (!renderer)
        renderer = std::make_unique<QSvgRenderer>(assets::trayPicture(picture));
    return *renderer;
}

const QString &fontFamily()
{
    static const QString family = assets::registerEmbeddedFonts();
    return family;
}

QPainterPath outline(const QString &text)
{
    QPainterPath path;
    path.addText(0, 0, assets::embeddedFont(fontFamily(), assets::Face::Black, 100), text);
    // Glyphs such as "+" are drawn from overlapping strokes.
    path.setFillRule(Qt::WindingFill);
    return path;
}

// The forms to try, longest first: the minus sign as typeset, then without
// "+", then without "°".
QStringList candidates(QString text)
{
    text.replace(QLatin1Char('-'), QChar(0x2212));
    QStringList forms {text};
    if (text.startsWith(QLatin1Char('+')))
        forms << (text = text.mid(1));
    if (text.endsWith(QChar(0x00B0)))
        forms << text.chopped(1);
    return forms;
}

// The temperature's outline scaled to `inkHeight` and narrowed as needed to
// fit `width`, centred on `centre`.
QPainterPath fittedOutline(const QString &temperature, qreal inkHeight, qreal width, QPointF centre)
{
    QPainterPath path;
    qreal scale = 1;
    qreal squeeze = 1;
    for (const QString &form : candidates(temperature)) {
        path = outline(form);
        if (path.boundingRect().isEmpty())
            return {};
        scale = inkHeight / path.boundingRect().height();
        squeeze = std::clamp(width / (path.boundingRect().width() * scale), kNarrowest, 1.0);
        if (squeeze == 1.0)
            break;
    }
    const QRectF ink = path.boundingRect();
    if (ink.isEmpty())
        return {};
    QTransform transform;
    transform.translate(centre.x(), centre.y());
    transform.scale(scale * squeeze, scale);
    transform.translate(-ink.center().x(), -ink.center().y());
    return transform.map(path);
}

void drawTemperature(QPainter &painter, const QRectF &plate, qreal side, const QString &text)
{
    const qreal radius = side * 0.16;
    painter.setPen(QPen(QColor(255, 255, 255, 120), std::max(1.0, side / 24)));
    painter.setBrush(QColor(24, 24, 24, 235));
    const qreal inset = painter.pen().widthF() / 2;
    painter.drawRoundedRect(plate.adjusted(inset, inset, -inset, -inset), radius, radius);

    // Whole pixels of glyph height keep the digits' edges sharp.
    const qreal inkHeight = std::round(plate.height() * 0.65);
    const qreal width = plate.width() - 2 * std::max(1.0, side * 0.08);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(fittedOutline(text, inkHeight, width, plate.center()));
}

} // namespace

void draw(QPainter &painter, const QRectF &square, int picture, const QString &temperature)
{
    if (picture < 0 || picture >= assets::kTrayPictureCount)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(square.width(), square.height());
    const QRectF box(square.center() - QPointF(side, side) / 2, QSizeF(side, side));
    if (temperature.isEmpty()) {
        pictureRenderer(picture).render(&painter, box);
    } else if (side < kLargeSize) {
        pictureRenderer(picture).render(&painter, box);
        const qreal plateHeight = std::round(side * 0.62);
        drawTemperature(painter, box.adjusted(0, side - plateHeight, 0, 0), side, temperature);
    } else {
        const qreal pictureSide = std::round(side * 0.6);
        pictureRenderer(picture).render(&painter,
            QRectF(box.center().x() - pictureSide / 2, box.top(), pictureSide, pictureSide));
        const qreal plateHeight = std::round(side * 0.5);
        drawTemperature(painter, box.adjusted(0, side - plateHeight, 0, 0), side, temperature);
    }
    painter.restore();
}

} // namespace platform::TrayPictureDrawing
