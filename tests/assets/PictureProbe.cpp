/*
 * Draws an SVG into a transparent image and measures the result by walking its pixels. The three
 * measuring methods share one walk, which passes on the pixels above an opacity threshold; each
 * only decides what to do with them.
 */
#include "PictureProbe.h"

#include <QPainter>
#include <QSvgRenderer>

#include <cstdlib>

namespace {

// Calls visit(x, y, pixel) for every pixel more opaque than minAlpha.
template <typename Visit>
void forEachPainted(const QImage &image, int minAlpha, Visit visit)
{
    for (int y = 0; y < image.height(); ++y) {
        // Reading the line as QRgb relies on the 32-bit format that render gives the image;
        // another depth would be misread.
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) > minAlpha)
                visit(x, y, line[x]);
        }
    }
}

} // namespace

RenderedPicture RenderedPicture::render(const QString &path, qreal scale)
{
    QSvgRenderer renderer(path);
    RenderedPicture picture;
    picture.viewBox = renderer.viewBoxF();
    picture.scale = scale;
    picture.image = QImage((picture.viewBox.size() * scale).toSize(),
                           QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, which would otherwise count as painted.
    picture.image.fill(Qt::transparent);
    if (renderer.isValid()) {
        // The painter must end before the image is handed out, hence its own block.
        QPainter painter(&picture.image);
        renderer.render(&painter);
    }
    return picture;
}

QRectF RenderedPicture::paintedBounds(int minAlpha) const
{
    QRect box;
    forEachPainted(image, minAlpha, [&box](int x, int y, QRgb) { box |= QRect(x, y, 1, 1); });
    if (box.isNull())
        return {};
    // The corner becomes a QPointF before the division, since dividing a QPoint rounds to whole
    // numbers. With the view box starting at -17.5 and 8 pixels per unit, a box starting at pixel
    // 58 gives -17.5 + 7.25 = -10.25.
    return QRectF(viewBox.topLeft() + QPointF(box.topLeft()) / scale, QSizeF(box.size()) / scale);
}

int RenderedPicture::paintedPixels(int minAlpha) const
{
    int count = 0;
    forEachPainted(image, minAlpha, [&count](int, int, QRgb) { ++count; });
    return count;
}

int RenderedPicture::pixelsOtherThan(QRgb colour, int minAlpha) const
{
    int count = 0;
    forEachPainted(image, minAlpha, [&count, colour](int, int, QRgb pixel) {
        // Stored channels are scaled by alpha, so half-opaque white reads as mid grey until this
        // is undone. Rounding grows as alpha falls: one stored step is about 2 at alpha 129 but
        // about 13 at alpha 20, so a low minAlpha can exceed the tolerance.
        const QRgb plain = qUnpremultiply(pixel);
        const bool same = std::abs(qRed(plain) - qRed(colour)) <= 3
            && std::abs(qGreen(plain) - qGreen(colour)) <= 3
            && std::abs(qBlue(plain) - qBlue(colour)) <= 3;
        count += same ? 0 : 1;
    });
    return count;
}
