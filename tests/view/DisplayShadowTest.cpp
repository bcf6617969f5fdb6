/*
 * Checks the big panel's drop shadow for cost and for looks. For cost, a shown view is repainted
 * frame by frame while the shadow's build counter is compared with its value after the first
 * paint. For looks, images are compared by grey level: the whole stage with the effect on and off,
 * and a lone white square on a flat ground, where single pixels can be judged.
 */
#include "DisplayFixture.h"
#include "view/StageSnapshot.h"
#include "view/display/CachedDropShadow.h"
#include "view/display/StageView.h"
#include "view/display/TextField.h"
#include "view/weather/PanelBig.h"
#include "view/weather/RefreshButton.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QPainter>

namespace {

class DisplayShadow : public DisplayTest {
protected:
    const display::CachedDropShadow &shadow() { return stage.panelBig().shadow(); }
    void fill()
    {
        stage.panelBig().setLocation(QStringLiteral("Москва"));
        stage.panelBig().setInfo(
            period({{"icon", "sun"}, {"temp", "21"}, {"desc", "ясно"}, {"wind_speed", "2"}}));
    }
};

TEST_F(DisplayShadow, IsBuiltOncePerContentAndNotForEveryFadeFrame)
{
    display::StageView view(stage.scene(), Qt::gray);
    view.resize(470, 407);
    view.show();
    QApplication::processEvents();
    // Read only after the view has been painted, so that builds for the still empty panel do not
    // count against the filling below.
    const int first = shadow().buildCount();
    EXPECT_GE(first, 1);

    fill();
    stage.panelBig().show();
    for (int i = 0; i < 12; ++i) {
        ticks(1);
        // repaint() paints at once, while update() could merge several ticks into one paint and
        // hide a rebuild.
        view.viewport()->repaint();
    }
    // Full opacity proves that the twelve ticks covered the whole fade.
    EXPECT_EQ(stage.panelBig().opacity(), 1.0);
    // City and period both change before the next paint, so together they cost one build.
    EXPECT_EQ(shadow().buildCount(), first + 1);

    // Turning arrows over the panel do not rebuild it either.
    stage.refresh().startAnim();
    for (int i = 0; i < 31; ++i) {
        ticks(1);
        view.viewport()->repaint();
    }
    EXPECT_EQ(shadow().buildCount(), first + 1);
}

TEST_F(DisplayShadow, TheBigPanelCastsIt)
{
    fill();
    const QImage shadowed = view::renderStage(stage);
    // Only the effect is switched off, so differences between the two images come from the shadow.
    stage.panelBig().graphicsEffect()->setEnabled(false);
    const QImage plain = view::renderStage(stage);
    int darker = 0, lighter = 0;
    for (int y = 0; y < 226; ++y) {
        for (int x = 0; x < 470; ++x) {
            // Positive where the shadow darkens the stage; differences of up to two grey levels
            // are ignored in both directions.
            const int change = qGray(plain.pixel(x, y)) - qGray(shadowed.pixel(x, y));
            darker += change > 2 ? 1 : 0;
            lighter += change < -2 ? 1 : 0;
        }
    }
    EXPECT_GT(darker, 1000);
    EXPECT_EQ(lighter, 0);
}

TEST(DisplayDropShadow, FallsFaintlyBelowAndRightOfTheItem)
{
    QGraphicsScene scene(0, 0, 60, 60);
    scene.setBackgroundBrush(QColor(0x1f, 0xad, 0xd8));
    auto *square = scene.addRect(20, 20, 20, 20, Qt::NoPen, Qt::white);
    // The item takes ownership of the effect, so nothing here deletes it.
    square->setGraphicsEffect(new display::CachedDropShadow);
    QImage image(60, 60, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    scene.render(&painter);
    painter.end();

    const int ground = qGray(image.pixel(2, 2));
    // Counts grey levels below the bare ground. The square fills pixels 20 to 39, so 18 and 41 are
    // both the second pixel outside it, left and right or above and below.
    const auto darkness = [&](int x, int y) { return ground - qGray(image.pixel(x, y)); };
    // Symmetric places around the square: the shadow weighs on the lower right.
    EXPECT_GT(darkness(41, 30), darkness(18, 30));
    EXPECT_GT(darkness(30, 41), darkness(30, 18));
    EXPECT_GT(darkness(18, 30), 0); // blurred out on every side
    // That is at most 51 of the 255 grey levels.
    EXPECT_LE(darkness(41, 30), 0.2 * 255);
    EXPECT_EQ(darkness(47, 30), 0); // five units of blur end within 6
    EXPECT_EQ(image.pixel(30, 30), qRgb(255, 255, 255)); // under the item's own pixels
}

} // namespace
