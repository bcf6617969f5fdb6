/*
 * Checks the banner strip on the stage: which elements show at first, how pictures and the update
 * notice fade in, and when the loading arrows use frame ticks. Tests switch elements and hand
 * pictures to the strip, move time by ticks or by the clock, then read opacities or pixels of the
 * rendered stage. The frame source is shared by the stage, so whether it ticks tells if anything
 * is still animating.
 */
#include "DisplayFixture.h"
#include "view/StageSnapshot.h"
#include "view/display/PictureHolder.h"
#include "view/display/Spinner.h"
#include "view/weather/BannerStrip.h"

#include <QImage>

namespace {

using Element = weather::BannerStripView::Element;

class DisplayBannerStrip : public DisplayTest {
protected:
    weather::BannerStrip &strip() { return stage.banner(); }
    QGraphicsItem &picture()
    {
        return find<display::PictureHolder>(QStringLiteral("banner/dummy"))->picture();
    }
    static QImage filled(QSize size, QRgb colour)
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(colour);
        return image;
    }
    QRgb pixelAt(QPointF stagePoint)
    {
        // Renders the whole stage anew on each call and rounds the point to the nearest pixel, so
        // the colour includes whatever lies above the strip.
        return view::renderStage(stage).pixel(stagePoint.toPoint());
    }
};

TEST_F(DisplayBannerStrip, StartsWithTheDefaultPictureAndTheClickAreaOnly)
{
    EXPECT_TRUE(strip().isElementVisible(Element::Container));
    EXPECT_TRUE(strip().isElementVisible(Element::Click));
    EXPECT_FALSE(strip().isElementVisible(Element::Loading));
    EXPECT_FALSE(strip().isElementVisible(Element::Fault));
    EXPECT_FALSE(strip().isElementVisible(Element::Update));
    // The picture is fully transparent until one is shown, so the grey below comes from the
    // default picture.
    EXPECT_EQ(picture().opacity(), 0.0);
    EXPECT_EQ(pixelAt({30, 350}), qRgb(0x66, 0x66, 0x66));
    for (Element element :
        {Element::Container, Element::Loading, Element::Fault, Element::Update, Element::Click}) {
        strip().setElementVisible(element, true);
        EXPECT_TRUE(strip().isElementVisible(element));
        strip().setElementVisible(element, false);
        EXPECT_FALSE(strip().isElementVisible(element));
    }
}

TEST_F(DisplayBannerStrip, APictureFadesInOverTwoSecondsOnAQuadraticCurve)
{
    strip().setElementVisible(Element::Container, false);
    // Hiding the container does not hide this picture, as the red pixel at the end of the fade
    // shows.
    strip().showPicture(filled({468, 60}, qRgb(255, 0, 0)));
    EXPECT_EQ(picture().opacity(), 0.0);
    const qint64 start = stage.frames().timeMs();
    for (int i = 0; i < 70; ++i) {
        ticks(1);
        // The opacity is the square of the elapsed share of 2000 ms: 500 ms give 0.0625 and 1000
        // ms give 0.25. The cap holds it at 1 for the ticks after the end.
        const double part = std::min(1.0, (stage.frames().timeMs() - start) / 2000.0);
        ASSERT_NEAR(picture().opacity(), part * part, 1e-9);
    }
    EXPECT_EQ(picture().opacity(), 1.0);
    EXPECT_EQ(pixelAt({30, 350}), qRgb(255, 0, 0));
    // A finished fade has to let go of the frame ticks.
    EXPECT_FALSE(stage.frames().isTicking());

    // A new picture starts again from transparent.
    strip().showPicture(filled({468, 60}, qRgb(0, 0, 255)));
    EXPECT_EQ(picture().opacity(), 0.0);
    clock.advance(1000);
    // Time moves by the clock here, so the last frame may fall a little short of 1000 ms; a frame
    // at 960 ms would give 0.2304, still within the tolerance.
    EXPECT_NEAR(picture().opacity(), 0.25, 0.02);
}

TEST_F(DisplayBannerStrip, ThePictureIsCutAtTheStrip)
{
    strip().setElementVisible(Element::Container, false);
    // Larger than the 468 x 60 strip both ways, so without clipping it would paint over the frame.
    strip().showPicture(filled({600, 200}, qRgb(255, 0, 0)));
    clock.advance(2100);
    EXPECT_EQ(pixelAt({100, 400}), qRgb(255, 0, 0));
    EXPECT_NE(pixelAt({469, 380}), qRgb(255, 0, 0)); // the frame at the right
    EXPECT_NE(pixelAt({100, 406}), qRgb(255, 0, 0)); // the frame below
}

TEST_F(DisplayBannerStrip, TheUpdateNoticeFadesInLikeAPanel)
{
    auto *notice = find(QStringLiteral("banner/update"));
    strip().setElementVisible(Element::Update, true);
    strip().fadeInUpdate();
    EXPECT_EQ(notice->opacity(), 0.0);
    // Each tick adds a tenth: half the opacity after five and all of it after ten.
    ticks(5);
    EXPECT_NEAR(notice->opacity(), 0.5, 1e-9);
    ticks(5);
    EXPECT_EQ(notice->opacity(), 1.0);
    EXPECT_EQ(pixelAt({30, 350}), qRgb(0xff, 0x66, 0x00));
}

TEST_F(DisplayBannerStrip, TheLoadingArrowsTurnOnlyWhileShown)
{
    auto *arrows = find<display::Spinner>(QStringLiteral("banner/loading"));
    // The arrows count as playing even while hidden, but ask for no ticks until they are visible.
    EXPECT_TRUE(arrows->isPlaying());
    EXPECT_FALSE(stage.frames().isTicking());
    strip().setElementVisible(Element::Loading, true);
    EXPECT_TRUE(stage.frames().isTicking());
    ticks(1);
    const int frame = arrows->currentFrame();
    ticks(1);
    // Thirty frames counted from 1: frame 7 is followed by 8, and 30 by 1.
    EXPECT_EQ(arrows->currentFrame(), frame % 30 + 1);
    strip().setElementVisible(Element::Loading, false);
    EXPECT_FALSE(stage.frames().isTicking());
}

} // namespace
