#include "platform/VirtualClock.h"
#include "view/ForecastStage.h"
#include "view/StageSnapshot.h"
#include "view/display/StageView.h"
#include "view/weather/ForecastReply.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

TEST(DisplayAccessible, AScreenReaderReadsTheShownTextsInReadingOrder)
{
    QFile replyFile(QFileInfo(QString::fromUtf8(__FILE__)).dir().filePath(
        QStringLiteral("golden/sample-reply.xml")));
    ASSERT_TRUE(replyFile.open(QIODevice::ReadOnly));
    const auto reply = weather::ForecastReply::parse(replyFile.readAll());
    ASSERT_TRUE(reply);
    platform::VirtualClock clock(QDateTime(QDate(2026, 12, 16), QTime(14, 30)));
    view::ForecastStage stage(clock);
    display::StageView view(stage.scene(), Qt::white);

    QAccessibleInterface *readable = QAccessible::queryAccessibleInterface(&view);
    ASSERT_TRUE(readable);
    EXPECT_EQ(readable->text(QAccessible::Name), QStringLiteral("Прогноз погоды"));

    stage.frames().setOnScreen(true);
    view::playReply(stage, *reply, clock);
    const QString texts = readable->text(QAccessible::Description);
    const QStringList inOrder{QStringLiteral("Санкт-Петербург"), QStringLiteral("-3°"),
                              QStringLiteral("переменная облачность"),
                              QStringLiteral("небольшой снег"), QStringLiteral("ясно")};
    qsizetype from = 0;
    for (const QString &text : inOrder) {
        const qsizetype at = texts.indexOf(text, from);
        EXPECT_GE(at, from) << text.toStdString() << " in " << texts.toStdString();
        from = std::max(at, from);
    }
}

} // namespace
