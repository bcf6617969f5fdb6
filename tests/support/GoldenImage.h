#pragma once

#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdlib>

namespace testsupport {

struct ImageDifference {
    int beyondTolerance = 0; // pixels with a channel off by more than the tolerance
    double meanError = 0; // mean absolute channel difference
};

// Both images in ARGB32 and of one size.
inline ImageDifference compareImages(const QImage &a, const QImage &b, int tolerance)
{
    ImageDifference difference;
    qint64 sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int channels[] = {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q),
                qAlpha(p) - qAlpha(q)};
            int worst = 0;
            for (int channel : channels) {
                sum += std::abs(channel);
                worst = std::max(worst, std::abs(channel));
            }
            difference.beyondTolerance += worst > tolerance ? 1 : 0;
        }
    }
    difference.meanError = static_cast<double>(sum) / (4.0 * a.width() * a.height());
    return difference;
}

// The recorded picture at `path`, in ARGB32. NIMBOLUX_UPDATE_GOLDEN=1 first
// writes `drawn` there; look at it before committing.
inline QImage goldenImage(const QString &path, const QImage &drawn)
{
    if (qEnvironmentVariableIntValue("NIMBOLUX_UPDATE_GOLDEN") == 1)
        drawn.save(path, "PNG", 0);
    return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

} // namespace testsupport
