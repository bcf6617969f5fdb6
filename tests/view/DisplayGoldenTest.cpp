#include "GoldenImage.h"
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
    const QImage recorded = testsupport::goldenImage(reference, drawn);
    ASSERT_EQ(recorded.size(), drawn.size()) << reference.toStdString();
    // Glyph and curve edges may shift a little with the rasteriser's version;
    // a moved or missing element changes thousands of pixels.
    const testsupport::ImageDifference difference = testsupport::compareImages(drawn, recorded, 48);
    EXPECT_LT(difference.beyondTolerance, drawn.width() * drawn.height() / 200);
    EXPECT_LT(difference.meanError, 1.0);
}

} // namespace
