#include "assets/AssetPaths.h"
#include "platform/TrayPictureDrawing.h"
#include "platform/TrayPictureEngine.h"

#include <QIcon>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

QImage drawn(int picture, const char *temperature, int size)
{
    const QIcon icon(new platform::TrayPictureEngine(picture, QString::fromUtf8(temperature)));
    return icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The plate's fill: a dark grey (the picture's rim is black).
bool isPlate(QRgb pixel)
{
    return qAlpha(pixel) >= 200 && qGray(pixel) >= 12 && qGray(pixel) < 60;
}

bool isInk(QRgb pixel)
{
    return qAlpha(pixel) >= 200 && qGray(pixel) >= 128;
}

// The height in device pixels of the white ink on the temperature plate (the
// digits are the tallest of it): the plate is the block of mostly dark rows
// at the bottom; its rounded border, outside its dark pixels, is left out.
int inkHeight(const QImage &image)
{
    int top = image.height(), bottom = -1;
    bool onPlate = false;
    for (int y = image.height() - 1; y >= 0; --y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        const auto *end = row + image.width();
        if (std::count_if(row, end, isPlate) < 2) {
            if (onPlate)
                break;
            continue;
        }
        onPlate = true;
        const auto *left = std::find_if(row, end, isPlate);
        const auto *right = std::find_if(
            std::make_reverse_iterator(end), std::make_reverse_iterator(row), isPlate)
                                .base();
        if (std::any_of(left, right, isInk)) {
            top = y;
            bottom = std::max(bottom, y);
        }
    }
    return bottom - top + 1;
}

// A temperature shown in a smaller form is drawn exactly as that form is; a
// shown form keeps what it shows ("+", "°").
void expectShownAs(const char *temperature, const QString &shown, int size)
{
    const QImage image = drawn(4, temperature, size);
    EXPECT_EQ(image, drawn(4, shown.toUtf8().constData(), size))
        << "not drawn as " << shown.toStdString();
    if (shown.startsWith(QLatin1Char('+'))) {
        EXPECT_NE(image, drawn(4, shown.mid(1).toUtf8().constData(), size)) << "its '+' dropped";
    }
    if (shown.endsWith(QChar(0x00B0))) {
        EXPECT_NE(image, drawn(4, shown.chopped(1).toUtf8().constData(), size))
            << "its '°' dropped";
    }
}

TEST(TrayTemperature, StaysLegibleFromSixteenToSixtyFourPixels)
{
    constexpr int kMin = platform::TrayPictureDrawing::kMinDigitHeight;
    const struct {
        int size;
        const char *temperature;
        const char *shown;
        int digits; // the ink's height in device pixels
    } cases[] = {
        // The sign and "°" go before the digits would get smaller than kMin.
        {16, "+11°", "11°", kMin},
        {16, "+5°", "5°", kMin},
        {16, "-5°", "-5", 7},
        // The minus stays whatever it costs.
        {16, "-23°", "-23", 5},
        {22, "+11°", "+11°", kMin},
        {22, "+5°", "+5°", 9},
        {22, "-5°", "-5°", 9},
        {22, "-23°", "-23", kMin},
        {24, "+11°", "+11°", 9},
        {24, "-23°", "-23°", kMin},
        {24, "-5°", "-5°", 10},
        {32, "+11°", "+11°", 10},
        {32, "-23°", "-23°", 10},
        {48, "+11°", "+11°", 16},
        {48, "-23°", "-23°", 16},
        {48, "+5°", "+5°", 16},
        {64, "+11°", "+11°", 21},
        {64, "-23°", "-23°", 21},
        {64, "-5°", "-5°", 21},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.temperature << " at " << c.size);
        expectShownAs(c.temperature, QString::fromUtf8(c.shown), c.size);
        EXPECT_EQ(inkHeight(drawn(4, c.temperature, c.size)), c.digits);
    }
}

double luminance(QRgb c)
{
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The share of the picture's silhouette edge that is set off from `panel`: an
// edge pixel, or one of the next two inwards, stands out by at least 4.5:1.
double edgeSetOff(int picture, int size, QColor panel)
{
    const QImage alone = drawn(picture, "", size);
    QImage onPanel(alone.size(), QImage::Format_ARGB32);
    onPanel.fill(panel);
    QPainter painter(&onPanel);
    painter.drawImage(0, 0, alone);
    painter.end();

    const auto covered
        = [&](QPoint p) { return alone.rect().contains(p) && qAlpha(alone.pixel(p)) >= 128; };
    const auto standsOut
        = [&](QPoint p) { return covered(p) && contrast(onPanel.pixel(p), panel.rgb()) >= 4.5; };
    const QPoint steps[] = {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)};
    int edge = 0, setOff = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QPoint p(x, y);
            for (const QPoint step : steps) {
                if (!covered(p) || covered(p + step))
                    continue;
                ++edge;
                setOff += standsOut(p) || standsOut(p - step) || standsOut(p - 2 * step) ? 1 : 0;
            }
        }
    }
    return edge ? double(setOff) / edge : 0;
}

TEST(TrayPicture, ItsEdgeIsSetOffFromLightAndDarkPanels)
{
    const QColor panels[]
        = {Qt::white, QColor(0xee, 0xee, 0xee), QColor(0x2b, 0x2b, 0x2b), Qt::black};
    for (int picture = 0; picture < assets::kTrayPictureCount; ++picture) {
        for (int size : {16, 22, 32}) {
            for (const QColor &panel : panels) {
                EXPECT_GE(edgeSetOff(picture, size, panel), 2.0 / 3)
                    << picture << " at " << size << " on " << panel.name().toStdString();
            }
        }
    }
}

} // namespace
