/*
 * Renders the spinner, the close cross and the app icon through RenderedPicture and checks their
 * pixels against geometry given in picture units. Extents are checked by measuring the painted
 * box, symmetry by turning the image and counting the pixels whose opacity changed. The spinner
 * and the cross are drawn enlarged so that their edges can be measured finely; the icon is drawn
 * at one pixel per unit.
 */
#include "PictureProbe.h"

#include "assets/AssetPaths.h"

#include <QSvgRenderer>
#include <QTransform>

#include <gtest/gtest.h>

namespace {

constexpr double kScale = 8;
// In picture units: at 8 pixels per unit this allows 2.4 pixels at each edge.
constexpr double kSlack = 0.3;

void expectBounds(const QRectF &painted, const QRectF &expected)
{
    EXPECT_NEAR(painted.left(), expected.left(), kSlack);
    EXPECT_NEAR(painted.right(), expected.right(), kSlack);
    EXPECT_NEAR(painted.top(), expected.top(), kSlack);
    EXPECT_NEAR(painted.bottom(), expected.bottom(), kSlack);
}

// Share of painted pixels whose opacity differs markedly from the picture turned by `degrees`.
double mismatchAfterTurn(const RenderedPicture &picture, int degrees)
{
    const QImage turned = picture.image.transformed(QTransform().rotate(degrees));
    // A quarter turn swaps width and height, so a picture that is not square has no matching
    // pixels and counts as wholly different.
    if (turned.size() != picture.image.size())
        return 1;
    int painted = 0, differing = 0;
    for (int y = 0; y < turned.height(); ++y) {
        for (int x = 0; x < turned.width(); ++x) {
            const int a = qAlpha(picture.image.pixel(x, y));
            const int b = qAlpha(turned.pixel(x, y));
            painted += std::max(a, b) > 16 ? 1 : 0;
            // A gap above 96 needs one of the two above 96, so such a pixel is also in painted and
            // the share stays between 0 and 1.
            differing += std::abs(a - b) > 96 ? 1 : 0;
        }
    }
    // A blank picture gives 1, so it cannot pass as symmetric.
    return painted ? double(differing) / painted : 1;
}

TEST(Spinner, SpansItsSizeAboutTheCentre)
{
    const RenderedPicture spinner = RenderedPicture::render(assets::spinnerPicture(), kScale);
    EXPECT_EQ(spinner.viewBox.center(), QPointF(0, 0));
    expectBounds(spinner.paintedBounds(), QRectF(-12.6, -11, 25.2, 22));
    EXPECT_EQ(spinner.pixelsOtherThan(qRgb(255, 255, 255)), 0);
}

TEST(Spinner, LooksTheSameTurnedHalfway)
{
    const RenderedPicture spinner = RenderedPicture::render(assets::spinnerPicture(), kScale);
    EXPECT_LT(mismatchAfterTurn(spinner, 180), 0.005);
    // ... but not a quarter of the way: the arrows are not a plain ring.
    EXPECT_GT(mismatchAfterTurn(spinner, 90), 0.1);
}

TEST(CloseCross, IsTwoDiagonalBarsCrossingAtTheCentre)
{
    const RenderedPicture cross = RenderedPicture::render(assets::closeCrossPicture(), kScale);
    // The viewBox is the 35 x 35 hit square centred on the origin.
    EXPECT_EQ(cross.viewBox, QRectF(-17.5, -17.5, 35, 35));
    // Bars 7 x 22 turned by 45 degrees reach (11 + 3.5) / sqrt(2) from the centre.
    const double reach = 14.5 / std::sqrt(2.0);
    expectBounds(cross.paintedBounds(), QRectF(-reach, -reach, 2 * reach, 2 * reach));
    EXPECT_LT(mismatchAfterTurn(cross, 90), 0.005);
    const auto alphaAt = [&cross](QPointF unit) {
        return qAlpha(cross.image.pixel(((unit - cross.viewBox.topLeft()) * kScale).toPoint()));
    };
    EXPECT_EQ(alphaAt({0, 0}), 255);
    EXPECT_EQ(alphaAt({7, 7}), 255);
    // The bars are 3.5 wide on each side of their centre lines, and (0, 8) lies 8 / sqrt(2) = 5.7
    // from both.
    EXPECT_EQ(alphaAt({0, 8}), 0);
    EXPECT_EQ(cross.pixelsOtherThan(qRgb(255, 255, 255)), 0);
}

TEST(AppIcon, IsASquarePicture)
{
    QSvgRenderer icon(assets::appIcon());
    ASSERT_TRUE(icon.isValid());
    EXPECT_EQ(icon.viewBoxF().width(), icon.viewBoxF().height());
    EXPECT_GT(RenderedPicture::render(assets::appIcon(), 1).paintedPixels(), 64 * 64 / 2);
}

} // namespace
