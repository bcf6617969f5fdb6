#include "platform/VirtualClock.h"
#include "view/ForecastStage.h"
#include "view/StageSnapshot.h"
#include "view/weather/ForecastReply.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// The reference pictures lie beside this file. NIMBOLUX_UPDATE_GOLDEN=1 writes
// them afresh from the current drawing; look at them before committing.
QString goldenPath(const QString &name)
{
    return QFileInfo(QString::fromUtf8(__FILE__)).dir().filePath(QStringLiteral("golden/") + name);
}

struct Difference {
    int beyondTolerance = 0; // pixels with a channel off by more than the tolerance
    double meanError = 0; // mean absolute channel difference
};

Difference compare(const QImage &a, const QImage &b, int tolerance)
{
    Difference difference;
    qint64 sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int channels[] = {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q),
                qAlpha(p) - qAlpha(q)};
            int worst = 0;
            for (int channel : channels) {
                sum += std::abs(channel);
                worst = std::max(worst, std::abs(channel));
            }
            difference.beyondTolerance += worst > tolerance ? 1 : 0;
        }
    }
    difference.meanError = static_cast<double>(sum) / (4.0 * a.width() * a.height());
    return difference;
}

TEST(DisplayGolden, TheViewAfterASampleReplyLooksAsRecorded)
{
    QFile replyFile(goldenPath(QStringLiteral("sample-reply.xml")));
    ASSERT_TRUE(replyFile.open(QIODevice::ReadOnly));
    const auto reply = weather::ForecastReply::parse(replyFile.readAll());
    ASSERT_TRUE(reply);

    platform::VirtualClock clock(QDateTime(QDate(2026, 12, 16), QTime(14, 30)));
    view::ForecastStage stage(clock);
    stage.frames().setOnScreen(true);
    view::playReply(stage, *reply, clock);
    const QImage drawn = view::renderStage(stage).convertToFormat(QImage::Format_ARGB32);

    const QString reference = goldenPath(QStringLiteral("view.png"));
    if (qEnvironmentVariableIntValue("NIMBOLUX_UPDATE_GOLDEN") == 1) {
        ASSERT_TRUE(drawn.save(reference, "PNG", 0));
    }
    const QImage recorded = QImage(reference).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(recorded.size(), drawn.size()) << reference.toStdString();
    // Glyph and curve edges may shift a little with the rasteriser's version;
    // a moved or missing element changes thousands of pixels.
    const Difference difference = compare(drawn, recorded, 48);
    EXPECT_LT(difference.beyondTolerance, drawn.width() * drawn.height() / 200);
    EXPECT_LT(difference.meanError, 1.0);
}

} // namespace
