/*
 * Renders the week window for the sample reply at two scales and compares each picture with a
 * recorded one.
 */
#include "GoldenImage.h"
#include "WeekFixture.h"
#include "host/week/WeekWindow.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// The window for the sample reply at 14:30, as the given device pixel ratio
// draws it.
QImage drawn(host::WeekWindow &window, qreal ratio)
{
    // The image grows with the ratio: 660 by 640 becomes 1320 by 1280 pixels at 2.
    QImage image(window.size() * ratio, QImage::Format_ARGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    window.render(&image);
    image.setDevicePixelRatio(1);
    return image;
}

// Only anti-aliased edges may differ a little from the recorded pictures.
TEST(WeekPicture, TheSampleWeekLooksAsRecordedAtOneAndTwiceTheScale)
{
    weektest::WeekService service;
    host::WeekWindow window(service.source());
    // The window lives on the stack, so closing it must not delete it.
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.resize(660, 640);
    window.load(498817);
    window.show();
    ASSERT_TRUE(service.settled(window));
    QCoreApplication::processEvents();
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const QImage picture = drawn(window, ratio);
        const QString name = QStringLiteral("golden/week-%1x.png").arg(ratio);
        const QImage recorded = testsupport::goldenImage(weektest::besideTests(name), picture);
        ASSERT_EQ(recorded.size(), picture.size()) << name.toStdString();
        const auto difference = testsupport::compareImages(picture, recorded, 16);
        // Fewer than one pixel in 500 may differ by more than 16: the limit is 844 at the single
        // scale and 3379 at the double one.
        EXPECT_LT(difference.beyondTolerance, picture.width() * picture.height() / 500);
        EXPECT_LT(difference.meanError, 0.5);
    }
}

} // namespace
