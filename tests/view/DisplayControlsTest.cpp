/*
 * Checks the controls of the stage: the turning arrows, the refresh and close buttons and the
 * banner's click area. Animation is driven by ticks and read back as frame numbers or as pictures
 * painted off screen, while mouse events go in at stage coordinates and handlers count the clicks.
 * The points are chosen just inside and just outside each shape, which makes the limits of the hit
 * areas the thing under test.
 */
#include "DisplayFixture.h"
#include "view/display/CloseButton.h"
#include "view/display/Spinner.h"
#include "view/weather/BannerStrip.h"
#include "view/weather/RefreshButton.h"

#include <QCursor>
#include <QPainter>

#include <cmath>

namespace {

using display::Spinner;

class DisplayControls : public DisplayTest {
protected:
    Spinner &arrows() { return *find<Spinner>(QStringLiteral("refresh/loading")); }
    // A point at `radius` from the refresh button's centre, at `degrees`.
    static QPointF aroundRefresh(qreal radius, qreal degrees)
    {
        const qreal a = qDegreesToRadians(degrees);
        // The button's centre is at (18.1, 16.15) on the stage. With y growing downwards, 90
        // degrees is the point below it; radius 10.8 at 0 degrees gives (28.9, 16.15).
        return QPointF(18.1 + radius * std::cos(a), 16.15 + radius * std::sin(a));
    }
    int clicks = 0;
};

// An item painted on its own, `scale` pixels per unit, its origin in the middle
// of a transparent square of `side` pixels, turned by `degrees` beforehand.
template<typename Item> QImage paintAlone(Item &item, int side, qreal scale, qreal degrees = 0)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Painter transforms apply to the item in reverse order: it is turned about its origin, then
    // scaled, then moved to the middle. A side of 96 at scale 3 shows 16 units each way.
    painter.translate(side / 2.0, side / 2.0);
    painter.scale(scale, scale);
    painter.rotate(degrees);
    item.paint(&painter, nullptr, nullptr);
    return image;
}

// The sum of the alpha differences of two pictures of one size.
qint64 alphaDistance(const QImage &a, const QImage &b)
{
    qint64 sum = 0;
    // Walks the size of the first picture and reads the second at the same places, so the second
    // must not be smaller.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            sum += std::abs(qAlpha(a.pixel(x, y)) - qAlpha(b.pixel(x, y)));
    return sum;
}

// The width of what a picture paints.
int inkWidth(const QImage &image)
{
    // Starts with the edges crossed over, so the first inked pixel sets both. Ink from column 10
    // to column 19 gives 10; an empty picture gives a negative width.
    int left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return right - left + 1;
}

TEST_F(DisplayControls, SpinnerFramesTurnHalfARoundInThirtySteps)
{
    EXPECT_DOUBLE_EQ(Spinner::angleOfFrame(1), 0);
    // Thirty frames have 29 steps between them, so one step is 180 / 29, about 6.2069 degrees.
    EXPECT_NEAR(Spinner::angleOfFrame(2), 6.2069, 1e-4);
    EXPECT_DOUBLE_EQ(Spinner::angleOfFrame(30), 180);
}

TEST_F(DisplayControls, ArrowsTurnClockwise)
{
    // The resting arrows turned by hand either way; with y growing downwards a
    // positive turn is clockwise on screen.
    const qreal angle = Spinner::angleOfFrame(6);
    const QImage clockwise = paintAlone(arrows(), 96, 3, angle);
    const QImage counterClockwise = paintAlone(arrows(), 96, 3, -angle);
    stage.refresh().startAnim();
    // From frame 1, five ticks reach frame 6, whose angle is five steps, about 31 degrees.
    ticks(5);
    ASSERT_EQ(arrows().currentFrame(), 6);
    const QImage turned = paintAlone(arrows(), 96, 3);
    // The turned picture must be over ten times nearer to the clockwise one, which leaves room for
    // small differences in antialiasing.
    EXPECT_LT(alphaDistance(turned, clockwise) * 10, alphaDistance(turned, counterClockwise));
}

TEST_F(DisplayControls, ArrowsTurnOneFramePerTickAndWrapShowingTheEndPoseTwice)
{
    stage.refresh().startAnim();
    QList<int> frames;
    for (int i = 0; i < 32; ++i) {
        ticks(1);
        frames << arrows().currentFrame();
    }
    // The first entry is read after one tick, so it is already 2. Entry 28 is frame 30 and entry
    // 29 wraps to 1: the poses at 180 and at 0 degrees follow each other.
    EXPECT_EQ(frames.mid(0, 3), (QList<int> {2, 3, 4}));
    EXPECT_EQ(frames.mid(27, 4), (QList<int> {29, 30, 1, 2}));
}

TEST_F(DisplayControls, StopRestsWhereTheArrowsAreAndStartGoesOnFromThere)
{
    stage.refresh().stopAnim(); // resting already: nothing happens
    EXPECT_EQ(arrows().currentFrame(), 1);
    stage.refresh().startAnim();
    ticks(7);
    stage.refresh().startAnim(); // turning already: nothing happens
    ticks(5);
    stage.refresh().stopAnim();
    // 1 + 7 + 5 = 13: the second start in between neither goes back to frame 1 nor doubles the
    // speed.
    EXPECT_EQ(arrows().currentFrame(), 13);
    EXPECT_FALSE(arrows().isPlaying());
    ticks(20);
    EXPECT_EQ(arrows().currentFrame(), 13);
    stage.refresh().startAnim();
    ticks(20);
    // Going on from 13, twenty ticks lead to 33, which wraps to 3; a restart from frame 1 would
    // have ended at 21.
    EXPECT_EQ(arrows().currentFrame(), 3);
}

TEST_F(DisplayControls, TheRefreshDiscOfRadiusElevenTakesTheClicks)
{
    stage.refresh().setClickHandler([this] { ++clicks; });
    for (const qreal degrees : {0, 45, 90, 135, 180, 225, 270, 315}) {
        clicks = 0;
        // At radius 0 the angle has no effect, so this is the centre every time. The next two
        // distances, 10.8 and 11.3, enclose the limit of 11.
        clickAt(aroundRefresh(0, degrees));
        clickAt(aroundRefresh(10.8, degrees)); // transparent margin, still the disc
        EXPECT_EQ(clicks, 2) << degrees;
        clickAt(aroundRefresh(11.3, degrees));
        EXPECT_EQ(clicks, 2) << degrees;
    }
    EXPECT_EQ(find(QStringLiteral("refresh"))->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(DisplayControls, ThePressAndTheReleaseMustBothBeOnTheButton)
{
    stage.refresh().setClickHandler([this] { ++clicks; });
    // One click starts on the button and ends off it, the other the reverse; neither may reach the
    // handler.
    sendMouse(QEvent::GraphicsSceneMousePress, {18, 16}, Qt::LeftButton);
    sendMouse(QEvent::GraphicsSceneMouseRelease, {60, 60}, Qt::NoButton);
    sendMouse(QEvent::GraphicsSceneMousePress, {60, 60}, Qt::LeftButton);
    sendMouse(QEvent::GraphicsSceneMouseRelease, {18, 16}, Qt::NoButton);
    EXPECT_EQ(clicks, 0);
}

TEST_F(DisplayControls, TheCloseSquareTakesTheClicksWhereNoCrossIsDrawn)
{
    stage.closeButton().setClickHandler([this] { ++clicks; });
    // The 28 x 28 square on the stage: x 439 ... 467, y 2 ... 30.
    for (const QPointF inside : {QPointF(439.3, 2.3), QPointF(466.7, 2.3), QPointF(439.3, 29.7),
             QPointF(466.7, 29.7), QPointF(453, 16), QPointF(453, 3)})
        clickAt(inside);
    // Four corners 0.3 inside the square, its centre and a point near the top edge: all count,
    // wherever the cross is drawn.
    EXPECT_EQ(clicks, 6);
    for (const QPointF outside :
        {QPointF(438.6, 16), QPointF(467.4, 16), QPointF(453, 1.6), QPointF(453, 30.4)})
        clickAt(outside);
    // Each of these lies 0.4 beyond one of the four sides, so the count must not move.
    EXPECT_EQ(clicks, 6);
    EXPECT_EQ(find(QStringLiteral("close_btn"))->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(DisplayControls, TheCrossGrowsWhileThePointerIsOverTheSquare)
{
    using State = display::Button::State;
    auto &close = stage.closeButton();
    EXPECT_EQ(close.state(), State::Up);
    // At 4 pixels per unit the 200 pixels hold 50 units, which leaves room for the grown cross.
    const int upWidth = inkWidth(paintAlone(close, 200, 4));
    // A point close to the square's corner, so it is the square and not the drawn cross that
    // reacts to the pointer.
    sendMouse(QEvent::GraphicsSceneMouseMove, {441, 4}, Qt::NoButton);
    EXPECT_EQ(close.state(), State::Over);
    const int overWidth = inkWidth(paintAlone(close, 200, 4));
    // Widths are counted in whole pixels, so the ratio is checked with 3 pixels to spare, or 0.75
    // units.
    EXPECT_NEAR(overWidth, upWidth * display::CloseButton::OVER_SCALE, 3)
        << upWidth << " -> " << overWidth;
    sendMouse(QEvent::GraphicsSceneMousePress, {441, 4}, Qt::LeftButton);
    EXPECT_EQ(close.state(), State::Down);
    sendMouse(QEvent::GraphicsSceneMouseRelease, {441, 4}, Qt::NoButton);
    // The pointer is still over the square after the release, so the button goes back to Over and
    // not to Up.
    EXPECT_EQ(close.state(), State::Over);
    // x = 430 is left of the square, which begins at 439.
    sendMouse(QEvent::GraphicsSceneMouseMove, {430, 4}, Qt::NoButton);
    EXPECT_EQ(close.state(), State::Up);
}

TEST_F(DisplayControls, TheBannerTakesClicksOnlyWhileItsClickAreaIsShown)
{
    using Element = weather::BannerStrip::Element;
    auto &banner = stage.banner();
    banner.setClickHandler([this] { ++clicks; });
    // Two opposite corners of the strip, half a unit inside, and its centre.
    for (const QPointF at : {QPointF(1.5, 346.5), QPointF(468.5, 405.5), QPointF(235, 376)})
        clickAt(at);
    EXPECT_EQ(clicks, 3);
    clickAt({235, 344}); // the bevel above the strip
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(find(QStringLiteral("banner/click"))->cursor().shape(), Qt::PointingHandCursor);
    // Hiding the click area is enough to stop the clicks, although the handler stays set.
    banner.setElementVisible(Element::Click, false);
    clickAt({235, 376});
    EXPECT_EQ(clicks, 3);
}

} // namespace
