#include "service/ReplyXmlWriter.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

TEST(ReplyXmlWriter, WritesRootAndPeriodAttributesEscaped)
{
    service::ForecastReply reply;
    reply.version = QStringLiteral("1.8");
    reply.cityName = QStringLiteral("Вашингтон, \"округ\" <Колумбия> & Co");
    for (int i = 0; i < 5; ++i) {
        reply.periods.push_back({QStringLiteral("sun_cloud"), -i, QStringLiteral("малооблачно"),
            QDateTime(QDate(2026, 1, 5), QTime(i, 0), Qt::UTC), i, 80, 745});
    }
    const QByteArray xml = service::writeReplyXml(reply);
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));

    QXmlStreamReader reader(xml);
    ASSERT_TRUE(reader.readNextStartElement());
    EXPECT_EQ(reader.attributes().value(QStringLiteral("ver")), QStringLiteral("1.8"));
    EXPECT_EQ(reader.attributes().value(QStringLiteral("city")), reply.cityName);
    int periods = 0;
    while (reader.readNextStartElement()) {
        const QXmlStreamAttributes attributes = reader.attributes();
        EXPECT_EQ(attributes.value(QStringLiteral("icon")), QStringLiteral("sun_cloud"));
        EXPECT_EQ(attributes.value(QStringLiteral("temp")), QString::number(-periods));
        EXPECT_EQ(attributes.value(QStringLiteral("desc")), QStringLiteral("малооблачно"));
        EXPECT_EQ(attributes.value(QStringLiteral("date")),
            QStringLiteral("2026-01-05T0%1:00:00").arg(periods));
        EXPECT_EQ(attributes.value(QStringLiteral("wind_speed")), QString::number(periods));
        EXPECT_EQ(attributes.value(QStringLiteral("humidity")), QStringLiteral("80"));
        EXPECT_EQ(attributes.value(QStringLiteral("pressure")), QStringLiteral("745"));
        reader.skipCurrentElement();
        ++periods;
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(periods, 5);
}
