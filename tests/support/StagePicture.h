#pragma once

#include <QGraphicsView>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace testsupport {

// A part of the forecast view, in stage units.
struct StageRegion {
    const char *name;
    QRectF rect;
};

// Where the big panel draws its temperature, its description and its
// picture, and the first small panel its description and title.
inline const StageRegion kPanelRegions[] = {
    {"temperature", {208, 71, 253, 107}},
    {"description", {2, 182, 204, 53}},
    {"picture", {60, 50, 90, 120}},
    {"first small panel", {0, 303, 117, 42}},
};

// A window's picture with the way back from stage units to its pixels.
struct StagePicture {
    QImage image;
    QTransform stageToImage;

    // How much `region` differs from the same region of `other`: the sum over
    // its pixels of the largest channel difference, in whole-pixel units.
    double difference(const StagePicture &other, const QRectF &region) const
    {
        const QRect pixels = stageToImage.mapRect(region).toAlignedRect().intersected(image.rect());
        double sum = 0;
        for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
            for (int x = pixels.left(); x <= pixels.right(); ++x) {
                const QRgb p = image.pixel(x, y), q = other.image.pixel(x, y);
                sum += std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                           std::abs(qBlue(p) - qBlue(q))})
                    / 255.0;
            }
        }
        return sum;
    }
};

// What `window` shows now, as its own paint draws it, with the stage view
// inside it that shows the forecast.
inline StagePicture grabStage(QWidget &window)
{
    auto *view = window.findChild<QGraphicsView *>(QStringLiteral("stage"));
    if (!view)
        view = qobject_cast<QGraphicsView *>(&window);
    StagePicture picture {window.grab().toImage().convertToFormat(QImage::Format_RGB32), {}};
    if (view) {
        const QPoint origin = view->viewport()->mapTo(&window, QPoint(0, 0));
        picture.stageToImage
            = view->viewportTransform() * QTransform::fromTranslate(origin.x(), origin.y());
    }
    return picture;
}

// The panels before any reply and with a whole reply, to measure others by.
struct PanelReference {
    StagePicture empty;
    StagePicture full;
};

// Checks that every panel region of `picture` is drawn between `least` and
// `most` of the way from the reference's empty picture to its full one.
inline void expectPanelsDrawn(
    const StagePicture &picture, const PanelReference &reference, double least, double most)
{
    for (const auto &region : kPanelRegions) {
        const double full = reference.full.difference(reference.empty, region.rect);
        ASSERT_GT(full, 20) << region.name; // the small panel's grey text is faint
        const double drawn = picture.difference(reference.empty, region.rect) / full;
        EXPECT_GE(drawn, least) << region.name;
        EXPECT_LE(drawn, most) << region.name;
    }
}

} // namespace testsupport
