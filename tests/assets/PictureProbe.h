#pragma once

#include <QImage>
#include <QRectF>
#include <QString>

// A picture rendered with its whole viewBox filling an image at `scale` pixels
// per picture unit, and what was painted, measured back in picture units.
struct RenderedPicture {
    QImage image;
    QRectF viewBox;
    qreal scale = 1;

    static RenderedPicture render(const QString &path, qreal scale);

    // Box of the pixels more opaque than minAlpha, in picture units; null when none.
    QRectF paintedBounds(int minAlpha = 16) const;
    // Pixels more opaque than minAlpha.
    int paintedPixels(int minAlpha = 16) const;
    // Pixels more opaque than minAlpha whose colour (unpremultiplied) is not `colour`
    // within a tolerance of 3 per channel.
    int pixelsOtherThan(QRgb colour, int minAlpha = 128) const;
};
