/*
 * Paints the background item alone into an image the size of the stage and compares chosen strips
 * of pixels with fixed colours.
 */
#include "view/BackgroundPicture.h"

#include <QGraphicsScene>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

QImage background()
{
    QGraphicsScene scene(0, 0, 470, 407);
    // The scene takes ownership of the item and deletes it when this function returns; the image
    // returned is independent of both.
    scene.addItem(new view::BackgroundPicture);
    QImage image(470, 407, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Source and target are the same rectangle, so one scene unit falls on one pixel and image
    // coordinates can be read as stage coordinates.
    scene.render(&painter, QRectF(0, 0, 470, 407), QRectF(0, 0, 470, 407));
    return image;
}

// Each colour channel has to be within the tolerance by itself, and alpha is not compared. With
// tolerance 3, a red of 0x12 accepts 0x0f to 0x15.
bool near(QRgb actual, QRgb expected, int tolerance)
{
    return std::abs(qRed(actual) - qRed(expected)) <= tolerance
        && std::abs(qGreen(actual) - qGreen(expected)) <= tolerance
        && std::abs(qBlue(actual) - qBlue(expected)) <= tolerance;
}

TEST(DisplayBackground, TheForecastAreaDarkensToEveryEdgeOfItsTopAndSides)
{
    const QImage image = background();
    const struct {
        const char *where;
        // Given as x, y, width and height: {468, 1, 1, 225} is column 468 from row 1 to row 225.
        // The outermost pixels of the image are in none of the regions.
        QRect pixels;
        QRgb colour;
        int tolerance;
    } regions[] = {
        {"top row", {1, 1, 468, 1}, 0xff125370, 3},
        {"left column", {1, 1, 1, 225}, 0xff12526e, 3},
        {"right column", {468, 1, 1, 225}, 0xff12526e, 3},
        {"middle", {234, 113, 2, 1}, 0xff1fadd8, 2},
        {"upper bevel", {1, 226, 468, 1}, 0xff1377b3, 0},
        {"lower bevel", {1, 227, 468, 1}, 0xff20abcd, 0},
        {"banner band", {1, 346, 468, 60}, 0xff12526e, 0},
    };
    for (const auto &region : regions) {
        // Counts the pixels that are off. The post-increment in the condition lets `at` be set for
        // the first of them alone, so the message names one place and the total.
        int worst = 0;
        QPoint at;
        for (int y = region.pixels.top(); y <= region.pixels.bottom(); ++y)
            for (int x = region.pixels.left(); x <= region.pixels.right(); ++x)
                if (!near(image.pixel(x, y), region.colour, region.tolerance) && !worst++)
                    at = QPoint(x, y);
        EXPECT_EQ(worst, 0) << region.where << ": " << worst << " pixels off, first at " << at.x()
                            << "," << at.y() << " #" << std::hex << image.pixel(at);
    }
}

} // namespace
