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
constexpr qreal kNarrowest = 0.8;

QSvgRenderer &pictureRenderer(int picture)
{
    static std::array<std::unique_ptr<QSvgRenderer>, assets::kTrayPictureCount> renderers;
    auto &renderer = renderers.at(static_cast<size_t>(picture));
    if (!renderer)
        renderer = std::make_unique<QSvgRenderer>(assets::trayPicture(picture));
    return *renderer;
}

// The picture inside a dark rim one device pixel wide (more on large
// squares): its white outline reads on dark panels, the rim on light ones.
void drawPicture(QPainter &painter, int picture, const QRectF &area)
{
    const qreal devicePixel = 1 / std::max(painter.deviceTransform().m11(), 0.01);
    const QSize pixels = (area.size() / devicePixel).toSize();
    if (pixels.isEmpty())
        return;
    QImage drawn(pixels, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    QPainter onDrawn(&drawn);
    pictureRenderer(picture).render(&onDrawn);
    onDrawn.end();

    QImage rim = drawn;
    QPainter onRim(&rim);
    onRim.setCompositionMode(QPainter::CompositionMode_SourceIn);
    onRim.fillRect(rim.rect(), QColor(0, 0, 0, 190));
    onRim.end();

    painter.save();
    painter.translate(area.topLeft());
    painter.scale(devicePixel, devicePixel);
    const int width = std::max(1, pixels.width() / 32);
    for (int dx = -width; dx <= width; dx += width) {
        for (int dy = -width; dy <= width; dy += width)
            painter.drawImage(QPoint(dx, dy), rim);
    }
    painter.drawImage(QPoint(0, 0), drawn);
    painter.restore();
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

// The digits' ink in the outline's units: what every size is measured by.
const QRectF &digitsInk()
{
    static const QRectF ink = outline(QStringLiteral("0123456789")).boundingRect();
    return ink;
}

// The forms to try, longest first: the minus sign as typeset, then without
// "+", then without "°". The minus is never dropped.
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

// The temperature's outline with digits `digitHeight` tall at most, narrowed
// and then made smaller as needed to fit `width`, centred on `centre`. A form
// whose digits would get smaller than kMinDigitHeight gives way to a shorter one.
QPainterPath fittedOutline(
    const QString &temperature, qreal digitHeight, qreal width, QPointF centre)
{
    if (digitsInk().isEmpty())
        return {};
    QPainterPath path;
    qreal scale = 1;
    qreal squeeze = 1;
    for (const QString &form : candidates(temperature)) {
        path = outline(form);
        const qreal naturalWidth = path.boundingRect().width() / digitsInk().height();
        if (naturalWidth <= 0)
            return {};
        const qreal height = std::floor(std::min(digitHeight, width / (naturalWidth * kNarrowest)));
        scale = height / digitsInk().height();
        squeeze = std::min(width / (path.boundingRect().width() * scale), 1.0);
        if (height >= std::min(digitHeight, qreal(kMinDigitHeight)))
            break;
    }
    // The digits' top on a whole pixel keeps their edges sharp.
    const qreal top = std::round(centre.y() - digitsInk().height() * scale / 2);
    QTransform transform;
    transform.translate(centre.x(), top);
    transform.scale(scale * squeeze, scale);
    transform.translate(-path.boundingRect().center().x(), -digitsInk().top());
    return transform.map(path);
}

void drawTemperature(QPainter &painter, const QRectF &plate, qreal side, const QString &text)
{
    const qreal radius = side * 0.16;
    painter.setPen(QPen(QColor(255, 255, 255, 120), std::max(1.0, side / 24)));
    painter.setBrush(QColor(24, 24, 24, 235));
    const qreal inset = painter.pen().widthF() / 2;
    painter.drawRoundedRect(plate.adjusted(inset, inset, -inset, -inset), radius, radius);

    // Whole pixels of digit height keep the digits' edges sharp.
    const qreal digitHeight = std::max(std::round(plate.height() * 0.65), qreal(kMinDigitHeight));
    const qreal width = plate.width() - 2 * std::max(2.0, side * 0.08);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(fittedOutline(text, digitHeight, width, plate.center()));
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
        drawPicture(painter, picture, box);
    } else if (side < kLargeSize) {
        drawPicture(painter, picture, box);
        // Tall enough for the smallest digits that read, with the border and a gap.
        const qreal plateHeight = std::max(std::round(side * 0.62), qreal(kMinDigitHeight + 3));
        drawTemperature(painter, box.adjusted(0, side - plateHeight, 0, 0), side, temperature);
    } else {
        const qreal pictureSide = std::round(side * 0.6);
        drawPicture(painter, picture,
            QRectF(box.center().x() - pictureSide / 2, box.top(), pictureSide, pictureSide));
        const qreal plateHeight = std::round(side * 0.5);
        drawTemperature(painter, box.adjusted(0, side - plateHeight, 0, 0), side, temperature);
    }
    painter.restore();
}

} // namespace platform::TrayPictureDrawing
