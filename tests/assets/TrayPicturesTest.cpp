/*
 * Checks each tray picture as pixels: how much of it is grey, white or painted at several scales,
 * that its border stays nearly clear, that no two pictures are equal, and that QIcon can load it.
 * Most tests render through RenderedPicture; the icon test goes through QIcon instead, as the two
 * paths can fail separately. Shades are judged by small predicates that count applies to every
 * pixel.
 */
#include "PictureProbe.h"

#include "assets/AssetPaths.h"

#include <QIcon>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// A mostly opaque pixel of a neutral shade within 12 of `level`.
bool isShade(QRgb pixel, int level)
{
    // image.pixel returns the stored, premultiplied value for this format, so a translucent white
    // edge would otherwise look grey.
    const QRgb plain = qUnpremultiply(pixel);
    // With a tolerance of 12, grey covers 116 to 140 and white 243 to 255, so the two never
    // overlap.
    return qAlpha(pixel) > 160 && std::abs(qRed(plain) - level) <= 12
        && qRed(plain) == qGreen(plain) && qGreen(plain) == qBlue(plain);
}

bool isGrey(QRgb pixel)
{
    return isShade(pixel, 0x80);
}

bool isWhite(QRgb pixel)
{
    return isShade(pixel, 0xff);
}

int count(const QImage &image, bool (*matches)(QRgb))
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            n += matches(image.pixel(x, y)) ? 1 : 0;
    }
    return n;
}

TEST(TrayPictures, AreGreyShapesOutlinedInWhiteAtEverySize)
{
    for (int index = 0; index < assets::kTrayPictureCount; ++index) {
        for (qreal scale : {1.0, 1.5, 2.0, 3.0}) {
            const RenderedPicture picture = RenderedPicture::render(assets::trayPicture(index), scale);
            // The limits below are shares of the whole image, so the square must be right first.
            ASSERT_EQ(picture.viewBox, QRectF(0, 0, 16, 16)) << index;
            const int area = picture.image.width() * picture.image.height();
            // At scale 1 the area is 256, so more than 64 pixels must be painted and more than 12
            // be grey and 12 white; at scale 3 it is 2304, with limits of 576 and 115.
            EXPECT_GT(picture.paintedPixels(), area / 4) << index << " at " << scale;
            EXPECT_GT(count(picture.image, isGrey), area / 20) << index << " at " << scale;
            EXPECT_GT(count(picture.image, isWhite), area / 20) << index << " at " << scale;
        }
    }
}

TEST(TrayPictures, StayInsideTheirSquare)
{
    // Nothing is cut off at the edge: the outermost pixels are at most faintly touched.
    for (int index = 0; index < assets::kTrayPictureCount; ++index) {
        const QImage image = RenderedPicture::render(assets::trayPicture(index), 3).image;
        // Serves for rows and columns alike because the pictures are square: 16 units at scale 3
        // make 48 pixels, so last is 47.
        const int last = image.width() - 1;
        for (int i = 0; i <= last; ++i) {
            for (QPoint p : {QPoint(i, 0), QPoint(i, last), QPoint(0, i), QPoint(last, i)})
                ASSERT_LT(qAlpha(image.pixel(p)), 128) << index << " at " << p.x() << "," << p.y();
        }
    }
}

TEST(TrayPictures, EachIndexHasItsOwnPicture)
{
    std::vector<QImage> images;
    for (int index = 0; index < assets::kTrayPictureCount; ++index)
        images.push_back(RenderedPicture::render(assets::trayPicture(index), 3).image);
    for (size_t i = 0; i < images.size(); ++i) {
        // Starting at i + 1 compares each pair once and no picture with itself.
        for (size_t j = i + 1; j < images.size(); ++j)
            EXPECT_NE(images[i], images[j]) << i << " vs " << j;
    }
}

TEST(TrayPictures, LoadAsIcons)
{
    // The tray takes them through QIcon, which needs Qt's SVG icon engine.
    for (int index = 0; index < assets::kTrayPictureCount; ++index) {
        const QImage image = QIcon(assets::trayPicture(index)).pixmap(QSize(16, 16)).toImage();
        // An icon that cannot be drawn gives a null pixmap of size 0 x 0, which stops the test
        // here.
        ASSERT_EQ(image.size(), QSize(16, 16)) << index;
        EXPECT_GT(count(image, isGrey), 16) << index;
    }
}

} // namespace
