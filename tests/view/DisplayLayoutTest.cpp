/*
 * Pins the stage's static layout: stacking order, positions, scales, text boxes, text styles and
 * the state before the first forecast. Most tests walk a table of expected values and look each
 * element up by its path of object names through find(), so renaming an element breaks them as
 * surely as moving it. The last test puts the scene into a StageView and checks that it is scaled
 * evenly and centred whatever the window's shape.
 */
#include "DisplayFixture.h"
#include "view/display/ConditionIcon.h"
#include "view/display/Spinner.h"
#include "view/display/StageView.h"
#include "view/display/TextField.h"

#include <cmath>

namespace {

using display::TextField;
using display::TextStyle;

// Object names in the order given. An item that is no QGraphicsObject has no name and comes out as
// "?", so a stray plain item shows up in the comparison instead of being passed over.
QStringList names(const QList<QGraphicsItem *> &items)
{
    QStringList list;
    for (QGraphicsItem *item : items)
        list << (item->toGraphicsObject() ? item->toGraphicsObject()->objectName()
                                          : QStringLiteral("?"));
    return list;
}

class DisplayLayout : public DisplayTest { };

TEST_F(DisplayLayout, ElementsStandInTheirOrder)
{
    QList<QGraphicsItem *> roots;
    // The scene lists items of every depth; those without a parent are the top level, whose
    // children are checked separately below.
    for (QGraphicsItem *item : stage.scene().items(Qt::AscendingOrder))
        if (!item->parentItem())
            roots << item;
    // Ascending order runs from the bottom of the stack to the top, so this string is also the
    // drawing order: the refresh button lies above the banner, and the background lies under
    // everything.
    EXPECT_EQ(names(roots).join(u' '),
        QStringLiteral("background panelBig p1 p2 p3 p4 banner close_btn refresh"));
    EXPECT_EQ(names(find("panelBig")->childItems()).join(u' '),
        QStringLiteral("type_txt description_txt temp_txt title_txt icon"));
    EXPECT_EQ(
        names(find("p3")->childItems()).join(u' '), QStringLiteral("title_txt type_txt icon"));
    EXPECT_EQ(names(find("banner")->childItems()).join(u' '),
        QStringLiteral("mask dummy container fault_txt loading update click"));
    EXPECT_EQ(names(find("refresh")->childItems()).join(u' '), QStringLiteral("loading"));
    EXPECT_EQ(stage.scene().sceneRect(), QRectF(0, 0, 470, 407));
}

TEST_F(DisplayLayout, ElementsSitWhereTheLayoutPutsThem)
{
    struct Case {
        const char *path;
        QPointF position; // in the parent's coordinates
        qreal scaleX, scaleY;
    };
    const Case cases[] = {
        {"background", {0, 0}, 1, 1},
        {"panelBig", {0, 0}, 1, 1},
        {"p1", {0, 228.05}, 1, 1.0004},
        {"p2", {117, 227}, 1, 1.0004},
        {"p3", {234, 227}, 1, 1.0004},
        {"p4", {351, 227.05}, 1, 1.0004},
        {"banner", {1, 346}, 1, 1},
        {"close_btn", {453, 16}, 0.8, 0.8},
        {"refresh", {18.1, 16.15}, 1, 1},
        {"refresh/loading", {-0.1, -0.15}, 0.702, 0.700},
        {"panelBig/icon", {102, 109.95}, 1.4, 1.4},
        {"p2/icon", {57, 42}, 0.4492, 0.45},
        {"banner/mask", {0, 0}, 1, 1},
        {"banner/dummy", {0, 0}, 1, 1},
        {"banner/container", {0, 0}, 1, 1},
        {"banner/loading", {234, 30}, 1, 1},
        {"banner/update", {234, 30}, 1, 1},
        {"banner/click", {0, 0}, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        const QGraphicsObject *item = find(QString::fromUtf8(c.path));
        // ASSERT leaves the test here, because the lines below dereference the item.
        ASSERT_TRUE(item);
        EXPECT_NEAR(item->pos().x(), c.position.x(), 1e-9);
        // The tolerance only absorbs floating-point rounding. Even the 0.05 between p2 at 227 and
        // p4 at 227.05 counts as a difference.
        EXPECT_NEAR(item->pos().y(), c.position.y(), 1e-9);
        // An element may be scaled through its transform or through its scale property; the
        // product is what it amounts to, so either way passes.
        EXPECT_NEAR(item->transform().m11() * item->scale(), c.scaleX, 1e-9);
        EXPECT_NEAR(item->transform().m22() * item->scale(), c.scaleY, 1e-9);
    }
}

TEST_F(DisplayLayout, TextFieldsHaveTheirOriginsBoxesAndStyles)
{
    struct Case {
        const char *path;
        QPointF origin;
        QSizeF box;
        // Points at the shared style object itself, since the test compares addresses.
        const TextStyle *style;
        qreal verticalScale;
    };
    const Case cases[] = {
        {"panelBig/type_txt", {4, 184}, {204.1, 53}, &TextStyle::ConditionBig, 1},
        {"panelBig/description_txt", {226, 170}, {230.5, 63}, &TextStyle::DetailsBig, 0.9992},
        {"panelBig/temp_txt", {210, 73}, {253.1, 107}, &TextStyle::TemperatureBig, 1},
        {"panelBig/title_txt", {226, 34.1}, {230.5, 71}, &TextStyle::DetailsBig, 0.9992},
        {"p1/title_txt", {2, 98}, {116, 19.9}, &TextStyle::TitleSmall, 1},
        {"p4/type_txt", {2, 80.95}, {116, 31}, &TextStyle::ConditionSmall, 1},
        {"banner/fault_txt", {2, 23}, {468, 22.2}, &TextStyle::BannerFault, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        const auto *field = find<TextField>(QString::fromUtf8(c.path));
        ASSERT_TRUE(field);
        // The box's corner is one gutter up and left of the text's origin.
        EXPECT_NEAR(field->pos().x(), c.origin.x() - 2, 1e-9);
        EXPECT_NEAR(field->pos().y(), c.origin.y() - 2, 1e-9);
        // Looser than the position check: a gutter of 2 under a vertical scale of 0.9992 measures
        // 1.9984, which would put the origin 0.0016 off.
        EXPECT_NEAR(field->textOrigin().y(), c.origin.y(), 0.01);
        EXPECT_EQ(field->boxSize(), c.box);
        // Compares addresses, not contents: a field with its own equal copy of the style would
        // fail.
        EXPECT_EQ(&field->style(), c.style);
        EXPECT_NEAR(field->transform().m22(), c.verticalScale, 1e-9);
    }
}

TEST_F(DisplayLayout, TextStylesKeepTheirSizesColoursAndAlignment)
{
    struct Case {
        const TextStyle *style;
        assets::Face face;
        int size;
        // Alpha comes first, as in 0xAARRGGBB, and is ff (opaque) in every row.
        QRgb colour;
        TextStyle::Align align;
        bool wraps;
    };
    using A = TextStyle::Align;
    using F = assets::Face;
    const Case cases[] = {
        {&TextStyle::TitleSmall, F::Light, 11, 0xffd7d7d8, A::Centre, true},
        {&TextStyle::ConditionSmall, F::Black, 11, 0xff5a5b61, A::Centre, true},
        {&TextStyle::ConditionBig, F::Regular, 14, 0xffffffff, A::Centre, true},
        {&TextStyle::DetailsBig, F::Light, 11, 0xffffffff, A::Right, true},
        {&TextStyle::TemperatureBig, F::Black, 85, 0xffffffff, A::Left, false},
        {&TextStyle::BannerFault, F::Regular, 15, 0xffffffff, A::Centre, true},
        {&TextStyle::NoticeLine, F::Light, 14, 0xffffffff, A::Centre, false},
        {&TextStyle::NoticeLink, F::Black, 20, 0xffffffff, A::Centre, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.style->face, c.face);
        EXPECT_EQ(c.style->pixelSize, c.size);
        EXPECT_EQ(c.style->colour, c.colour);
        EXPECT_EQ(c.style->align, c.align);
        EXPECT_EQ(c.style->wraps, c.wraps);
        // QFontInfo describes the font Qt really matched, not the one asked for. If Jost were not
        // loaded, a substitute's family would appear here while the style itself still looked
        // right.
        const QFontInfo font(c.style->font());
        EXPECT_EQ(font.family(), QStringLiteral("Jost"));
        EXPECT_EQ(font.pixelSize(), c.size);
        EXPECT_EQ(font.weight(), assets::fontWeight(c.face));
    }
}

TEST_F(DisplayLayout, StartsWithEmptyOpaquePanelsAndRestingArrows)
{
    for (const char *panel : {"panelBig", "p1", "p2", "p3", "p4"}) {
        SCOPED_TRACE(panel);
        const QString name = QString::fromUtf8(panel);
        EXPECT_EQ(find(name)->opacity(), 1.0);
        EXPECT_TRUE(find<TextField>(name + QStringLiteral("/title_txt"))->text().isEmpty());
        EXPECT_TRUE(find<TextField>(name + QStringLiteral("/type_txt"))->text().isEmpty());
        // Frame 1 is the picture without a condition; an unknown condition leads back to it too.
        EXPECT_EQ(find<display::ConditionIcon>(name + QStringLiteral("/icon"))->currentFrame(), 1);
    }
    const auto *arrows = find<display::Spinner>(QStringLiteral("refresh/loading"));
    EXPECT_FALSE(arrows->isPlaying());
    EXPECT_EQ(arrows->currentFrame(), 1);
    // The fault text is in its field from the start, unlike the panels' texts, which wait for a
    // forecast.
    EXPECT_EQ(find<TextField>(QStringLiteral("banner/fault_txt"))->text(),
        QStringLiteral("Отсутствует связь с сервером"));
}

TEST_F(DisplayLayout, TheStageShowsWholeAndCentredInAnyWindow)
{
    display::StageView view(stage.scene(), Qt::gray);
    // The stage's own size, twice that size, then a window too wide and one too tall. At 600x407
    // the scale stays 1 and 65 pixels are left free on each side; at 470x600 it is 1 again, with
    // 96.5 pixels above and below.
    for (const QSize size : {QSize(470, 407), QSize(940, 814), QSize(600, 407), QSize(470, 600)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        view.resize(size);
        view.show();
        // Lets the pending resize and show events reach the view before it is measured.
        QApplication::processEvents();
        const QRectF shown = view.mapFromScene(stage.scene().sceneRect()).boundingRect();
        // The smaller ratio decides, so the whole stage fits and keeps its proportions.
        const qreal scale = std::min(size.width() / 470.0, size.height() / 407.0);
        // mapFromScene gives whole pixels, so each edge may be rounded; 1.5 leaves room for that.
        EXPECT_NEAR(shown.width(), 470 * scale, 1.5);
        EXPECT_NEAR(shown.height(), 407 * scale, 1.5);
        EXPECT_NEAR(shown.center().x(), size.width() / 2.0, 1.5);
        EXPECT_NEAR(shown.center().y(), size.height() / 2.0, 1.5);
    }
}

} // namespace
