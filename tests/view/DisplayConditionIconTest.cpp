/*
 * Checks that each weather code selects its own picture, drawn within known bounds, and that
 * anything else selects the blank frame. The table of codes and bounds drives the drawing test,
 * which paints the icon off screen, measures the painted box in picture units and hashes the
 * pixels to tell pictures apart. Icons are taken from two panels of the stage because each carries
 * its own scale.
 */
#include "DisplayFixture.h"
#include "view/display/ConditionIcon.h"
#include "view/weather/PanelBig.h"
#include "view/weather/PanelSmall.h"

#include <QCryptographicHash>
#include <QImage>
#include <QPainter>
#include <QSet>

namespace {

using display::ConditionIcon;

struct Picture {
    const char *code;
    QRectF bounds; // in picture units about the anchor
};

// Lets the table give edges instead of a size: span(-54, 56, -48, 33.5) is 110 wide and 81.5 high,
// with the anchor at (0, 0) inside it.
QRectF span(qreal left, qreal right, qreal top, qreal bottom)
{
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

const Picture kPictures[] = {
    {"sun_cloud", span(-54.25, 67.25, -71.3, 34.8)},
    {"sun_cloud_thunder", span(-54, 66.8, -75, 65.4)},
    {"sun_cloud_snow", span(-54, 66.9, -72.65, 47.65)},
    {"sun_cloud_rain", span(-54, 66.9, -72.8, 43.85)},
    {"cloud", span(-54, 56, -48, 33.5)},
    {"cloud_rain", span(-54, 56, -48, 41.2)},
    {"cloud_snow", span(-54, 56, -48, 47.8)},
    {"cloud_thunder", span(-53.5, 56.5, -57.25, 57.3)},
    {"moon", span(-15.9, 24.95, -42.35, 13.4)},
    {"moon_cloud", span(-54.5, 55.5, -62.4, 33.25)},
    {"moon_cloud_thunder", span(-54, 56, -73.05, 58.85)},
    {"moon_cloud_snow", span(-53.8, 56.8, -62.65, 47.7)},
    {"moon_cloud_rain", span(-53.5, 56.5, -62.75, 43.8)},
    {"sun", span(-42.45, 43.5, -62, 23)},
};

// What the icon paints, drawn with its own scale and `oversampling` times
// finer; the painted box comes back in picture units.
struct Rendered {
    QImage image;
    QRectF painted;
};

Rendered render(ConditionIcon &icon, qreal oversampling)
{
    // The left factor applies first: the icon's own scale, then the enlargement.
    const QTransform scale = icon.transform() * QTransform::fromScale(oversampling, oversampling);
    // Rounded outwards to whole pixels, so partly covered edges are not lost.
    const QRect area = scale.mapRect(icon.boundingRect()).toAlignedRect();
    QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // The shift comes after scaling and is therefore in image pixels; it brings the area's top
    // left corner to (0, 0).
    const QTransform toImage = scale * QTransform::fromTranslate(-area.left(), -area.top());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(toImage);
    icon.paint(&painter, nullptr, nullptr);
    // Painting has to be finished before the pixels are read and the image is copied into the
    // result.
    painter.end();

    // Starts null and grows by one pixel at a time. The threshold of 64 out of 255 leaves out the
    // faintest antialiased edges, and a blank picture leaves the box null.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 64)
                box |= QRect(x, y, 1, 1);
    // Maps the box from pixels back to picture units, so both icon sizes can be compared with the
    // same table.
    const QRectF painted = box.isNull() ? QRectF() : toImage.inverted().mapRect(QRectF(box));
    return {image, painted};
}

class DisplayConditionIcon : public DisplayTest {
protected:
    QList<ConditionIcon *> icons()
    {
        return {find<ConditionIcon>(QStringLiteral("panelBig/icon")),
            find<ConditionIcon>(QStringLiteral("p4/icon"))};
    }
};

TEST_F(DisplayConditionIcon, FramesAreTheBlankAndTheFourteenCodes)
{
    const QStringList &labels = ConditionIcon::frameLabels();
    // Stops here on a wrong count; one blank frame comes before the fourteen with codes.
    ASSERT_EQ(labels.size(), ConditionIcon::FRAMES);
    EXPECT_TRUE(labels.first().isEmpty());
    for (const Picture &picture : kPictures)
        EXPECT_TRUE(labels.contains(QString::fromUtf8(picture.code)));
}

TEST_F(DisplayConditionIcon, EachCodeShowsItsOwnPictureWithinItsBoundsInBothSizes)
{
    for (ConditionIcon *icon : icons()) {
        SCOPED_TRACE(icon->parentObject()->objectName().toStdString());
        const qreal oversampling = 4;
        // The smaller of the two scales gives the larger size of a pixel. A scale of 0.5 enlarged
        // 4 times makes 2 pixels per unit, so a pixel is 0.5 units.
        const qreal unitsPerPixel
            = 1 / (std::min(icon->transform().m11(), icon->transform().m22()) * oversampling);
        // Starts empty for each icon, since pictures need to differ among the codes of one size.
        QSet<QByteArray> seen;
        for (const Picture &picture : kPictures) {
            const QString code = QString::fromUtf8(picture.code);
            SCOPED_TRACE(picture.code);
            EXPECT_TRUE(icon->select(code));
            EXPECT_EQ(icon->currentLabel(), code);
            const Rendered shown = render(*icon, oversampling);
            ASSERT_FALSE(shown.painted.isNull());
            // Allows one unit plus one pixel on every side, because the painted box is rounded to
            // whole pixels.
            const QRectF allowed = picture.bounds.adjusted(
                -1 - unitsPerPixel, -1 - unitsPerPixel, 1 + unitsPerPixel, 1 + unitsPerPixel);
            EXPECT_TRUE(allowed.contains(shown.painted))
                << shown.painted.left() << ' ' << shown.painted.right() << ' '
                << shown.painted.top() << ' ' << shown.painted.bottom();
            // The painted picture nearly fills its bounds: it is the right one.
            EXPECT_GT(shown.painted.width(), picture.bounds.width() * 0.9);
            EXPECT_GT(shown.painted.height(), picture.bounds.height() * 0.9);
            // Hashes the raw pixels in place, without copying them. Images of one icon have the
            // same size and format, so an equal digest means two codes painted the same picture.
            const QByteArray digest = QCryptographicHash::hash(
                QByteArrayView(shown.image.constBits(), shown.image.sizeInBytes()),
                QCryptographicHash::Sha1);
            EXPECT_FALSE(seen.contains(digest));
            seen.insert(digest);
        }
    }
}

TEST_F(DisplayConditionIcon, BlankUntilTheFirstCodeAndSteadyOnTheSameCode)
{
    ConditionIcon *icon = icons().first();
    EXPECT_EQ(icon->currentFrame(), 1);
    // The blank frame must paint nothing at all, not just carry an empty label.
    EXPECT_TRUE(render(*icon, 1).painted.isNull());
    icon->select(QStringLiteral("cloud_snow"));
    const int frame = icon->currentFrame();
    const QImage first = render(*icon, 1).image;
    // Choosing the current code again must neither move the frame nor change a pixel.
    icon->select(QStringLiteral("cloud_snow"));
    EXPECT_EQ(icon->currentFrame(), frame);
    EXPECT_EQ(render(*icon, 1).image, first);
}

TEST_F(DisplayConditionIcon, OnlyTheExactLabelSelects)
{
    ConditionIcon *icon = icons().last();
    for (const char *code : {"Sun", " sun", "sun ", "", "snow", "sun_rain"}) {
        // Starts from a real picture each time; otherwise the icon would already be on frame 1 and
        // the fall back to it would go unnoticed.
        icon->select(QStringLiteral("moon"));
        EXPECT_FALSE(icon->select(QString::fromUtf8(code))) << code;
        EXPECT_EQ(icon->currentFrame(), 1) << code;
    }
}

} // namespace
