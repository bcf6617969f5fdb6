/*
 * Paints an item together with a soft shadow from a cached picture in device pixels. draw()
 * rebuilds the cache when it is empty or the painter's transform differs, and shadowed() then
 * blurs the source's alpha, shifts it and lays the source on top. contentChanged() and
 * sourceChanged() only empty the cache; the work waits for the next draw that shows something.
 */
#include "view/display/CachedDropShadow.h"

#include <QPainter>

#include <cmath>
#include <vector>

namespace display {
namespace {

// One pass of a box blur of `width` pixels along rows (step 1) or columns.
void boxBlur(std::vector<float> &alpha, int w, int h, int width, bool rows)
{
    const int radius = width / 2;
    const int lines = rows ? h : w;
    const int length = rows ? w : h;
    const int step = rows ? 1 : w;
    // The results overwrite the pixels in place, so the running sum has to read the old values
    // from this copy.
    std::vector<float> line(static_cast<size_t>(length));
    for (int l = 0; l < lines; ++l) {
        float *start = alpha.data() + (rows ? l * w : l);
        for (int i = 0; i < length; ++i)
            line[static_cast<size_t>(i)] = start[i * step];
        float sum = 0;
        // The window for the first pixel: width 5 covers -2 to 2. Each step then drops i - 2 and
        // takes in i + 3, so the cost does not grow with the width. Pixels beyond the line add 0
        // but still count in the divisor, which fades the edges.
        for (int i = -radius; i < width - radius; ++i)
            sum += i >= 0 && i < length ? line[static_cast<size_t>(i)] : 0;
        for (int i = 0; i < length; ++i) {
            start[i * step] = sum / static_cast<float>(width);
            const int out = i - radius, in = i - radius + width;
            sum -= out >= 0 && out < length ? line[static_cast<size_t>(out)] : 0;
            sum += in >= 0 && in < length ? line[static_cast<size_t>(in)] : 0;
        }
    }
}

float sampleAt(const std::vector<float> &alpha, int w, int h, int x, int y)
{
    return x >= 0 && y >= 0 && x < w && y < h ? alpha[static_cast<size_t>(y * w + x)] : 0;
}

} // namespace

CachedDropShadow::CachedDropShadow(QObject *parent) : QGraphicsEffect(parent) { }

CachedDropShadow *CachedDropShadow::attachTo(QGraphicsItem &item)
{
    // Otherwise the children come into the source picture already faded, and
    // the painter fades the picture once more.
    item.setFlag(QGraphicsItem::ItemDoesntPropagateOpacityToChildren);
    auto *shadow = new CachedDropShadow;
    // The item takes ownership of the effect and deletes one that was set before.
    item.setGraphicsEffect(shadow);
    return shadow;
}

void CachedDropShadow::contentChanged()
{
    m_cache = QPixmap();
    update();
}

QRectF CachedDropShadow::boundingRectFor(const QRectF &rect) const
{
    // Each pass spreads the shadow by half its box, 2.5 units, so two passes and a margin of 1
    // make 6. The shift adds about 0.71 to the right and bottom only.
    const qreal spread = BLUR * PASSES / 2 + 1;
    const qreal shift = DISTANCE * M_SQRT1_2;
    return rect.adjusted(-spread, -spread, spread + shift, spread + shift);
}

void CachedDropShadow::draw(QPainter *painter)
{
    // Nothing would show; and the source of a fully transparent item comes
    // without its children, which must not become the picture.
    if (painter->opacity() <= 0)
        return;
    const QTransform world = painter->worldTransform();
    // A plain move counts as a difference too, because m_cacheOffset is a device position and
    // belongs to one transform.
    if (m_cache.isNull() || world != m_cacheTransform) {
        const QPixmap source
            = sourcePixmap(Qt::DeviceCoordinates, &m_cacheOffset, PadToEffectiveBoundingRect);
        if (source.isNull())
            return;
        // The determinant is the scale of areas and its root that of lengths: twice the size both
        // ways gives 4, hence 2.
        const qreal pixelsPerUnit
            = std::sqrt(std::abs(world.determinant())) * source.devicePixelRatio();
        m_cache = QPixmap::fromImage(shadowed(source, pixelsPerUnit));
        m_cache.setDevicePixelRatio(source.devicePixelRatio());
        m_cacheTransform = world;
        ++m_builds;
    }
    painter->save();
    // The picture and its offset are in device coordinates already, so the transform must not
    // apply a second time. The painter's opacity stays in force and fades the cached picture.
    painter->setWorldTransform(QTransform());
    painter->drawPixmap(m_cacheOffset, m_cache);
    painter->restore();
}

void CachedDropShadow::sourceChanged(ChangeFlags flags)
{
    // A bare invalidation also comes with every change of the item's
    // opacity, which leaves the picture as it is; the owner reports content.
    if (flags & (SourceAttached | SourceDetached | SourceBoundingRectChanged))
        m_cache = QPixmap();
}

QImage CachedDropShadow::shadowed(const QPixmap &source, qreal pixelsPerUnit) const
{
    QImage image = source.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(1); // worked on in pixels
    const int w = image.width(), h = image.height();
    std::vector<float> alpha(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < w; ++x)
            alpha[static_cast<size_t>(y * w + x)] = static_cast<float>(qAlpha(line[x])) / 255.f;
    }
    // At 2 pixels per unit the box is 10 pixels wide. The lower limit of 1 keeps boxBlur() from
    // dividing by zero at tiny scales.
    const int width = std::max(1, static_cast<int>(std::lround(BLUR * pixelsPerUnit)));
    for (int pass = 0; pass < PASSES; ++pass) {
        boxBlur(alpha, w, h, width, true);
        boxBlur(alpha, w, h, width, false);
    }

    // The shadow moved by the distance, between pixels by linear weights.
    const qreal shift = DISTANCE * M_SQRT1_2 * pixelsPerUnit;
    // At 2 pixels per unit the shift is about 1.41: whole is 1 and part 0.41. The four weights
    // below always add up to 1, so the shift does not change the shadow's strength.
    const int whole = static_cast<int>(std::floor(shift));
    const auto part = static_cast<float>(shift - whole);
    const auto strength = static_cast<float>(STRENGTH);
    QImage result(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        const int sy = y - whole;
        for (int x = 0; x < w; ++x) {
            const int sx = x - whole;
            const float a = (1 - part) * (1 - part) * sampleAt(alpha, w, h, sx, sy)
                + part * (1 - part)
                    * (sampleAt(alpha, w, h, sx - 1, sy) + sampleAt(alpha, w, h, sx, sy - 1))
                + part * part * sampleAt(alpha, w, h, sx - 1, sy - 1);
            // Black stays zero in every colour channel, so the value is valid premultiplied as it
            // is. Full alpha gives 0.2 * 255 = 51.
            line[x] = qRgba(0, 0, 0, std::clamp(qRound(a * strength * 255.f), 0, 255));
        }
    }
    QPainter over(&result);
    over.drawImage(0, 0, image);
    return result;
}

} // namespace display
