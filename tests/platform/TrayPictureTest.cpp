#include "GoldenImage.h"
#include "platform/TrayPictureEngine.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

constexpr int kSizes[] = {16, 22, 32, 48};
constexpr int kGap = 4;

struct Case {
    int picture;
    const char *temperature;
};

// A sun with a positive reading, snow with the widest one, a moon at zero,
// and a cloud with the temperature switched off.
constexpr Case kCases[] = {{0, "+5°"}, {5, "-25°"}, {13, "0°"}, {4, ""}};

QImage pixels(const QIcon &icon, int size)
{
    return icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// One row per case; in each row every size on a light panel, then on a dark one.
QImage sheet()
{
    const QColor panels[] = {QColor(0xee, 0xee, 0xee), QColor(0x2b, 0x2b, 0x2b)};
    int rowWidth = kGap;
    for (int size : kSizes)
        rowWidth += size + kGap;
    QImage image(2 * rowWidth, int(std::size(kCases)) * (48 + kGap) + kGap, QImage::Format_ARGB32);
    QPainter painter(&image);
    for (int panel = 0; panel < 2; ++panel)
        painter.fillRect(panel * rowWidth, 0, rowWidth, image.height(), panels[panel]);
    int top = kGap;
    for (const Case &c : kCases) {
        const QIcon icon(
            new platform::TrayPictureEngine(c.picture, QString::fromUtf8(c.temperature)));
        for (int panel = 0; panel < 2; ++panel) {
            int left = panel * rowWidth + kGap;
            for (int size : kSizes) {
                painter.drawImage(left, top + 48 - size, pixels(icon, size));
                left += size + kGap;
            }
        }
        top += 48 + kGap;
    }
    return image;
}

TEST(TrayPicture, WithTheTemperatureLooksAsRecordedAtEachSizeOnLightAndDarkPanels)
{
    const QImage drawn = sheet();
    const QString reference = QFileInfo(QString::fromUtf8(__FILE__))
                                  .dir()
                                  .filePath(QStringLiteral("golden/tray-temperature.png"));
    const QImage recorded = testsupport::goldenImage(reference, drawn);
    ASSERT_EQ(recorded.size(), drawn.size()) << reference.toStdString();
    // Tight: a shifted digit or a changed plate moves far more than this.
    const testsupport::ImageDifference difference = testsupport::compareImages(drawn, recorded, 24);
    EXPECT_LE(difference.beyondTolerance, drawn.width() * drawn.height() / 1000);
    EXPECT_LT(difference.meanError, 0.3);
}

TEST(TrayPicture, IsDrawnAtTheSizeAskedForNotScaled)
{
    const QIcon icon(new platform::TrayPictureEngine(5, QStringLiteral("-25°")));
    // A StatusNotifierItem host picks from these.
    const QList<QSize> offered = icon.availableSizes();
    for (int size : kSizes)
        EXPECT_TRUE(offered.contains(QSize(size, size))) << size;

    // HiDPI: twice the pixels, drawn afresh rather than a 22-pixel picture enlarged.
    const QPixmap sharp = icon.pixmap(QSize(22, 22), 2.0);
    EXPECT_EQ(sharp.size(), QSize(44, 44));
    EXPECT_EQ(sharp.deviceIndependentSize(), QSizeF(22, 22));
    const QImage direct = pixels(icon, 44);
    EXPECT_EQ(sharp.toImage().convertToFormat(QImage::Format_ARGB32), direct);
    const QImage enlarged = pixels(icon, 22).scaled(44, 44);
    EXPECT_NE(enlarged, direct);
}

} // namespace
