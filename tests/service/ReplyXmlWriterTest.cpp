/*
 * Builds replies in memory, writes them as XML and reads the result back with Qt's stream reader,
 * so nearly all checks are on parsed values. One test covers the root and its periods, with text
 * that needs escaping; the other covers the root attributes that depend on where the data came
 * from and how old they are. A value that is not set must leave its attribute out, so presence is
 * checked apart from content.
 */
#include "service/ReplyXmlWriter.h"

#include <QTimeZone>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

TEST(ReplyXmlWriter, WritesRootAndPeriodAttributesEscaped)
{
    service::ForecastReply reply;
    reply.version = QStringLiteral("1.8");
    // Quotes, < and & would break the attribute if written raw; the parsed value must equal this
    // string again.
    reply.cityName = QStringLiteral("Вашингтон, \"округ\" <Колумбия> & Co");
    for (int i = 0; i < 5; ++i) {
        const bool wet = i < 4; // the last without precipitation
        reply.periods.push_back({QStringLiteral("sun_cloud"), -i, QStringLiteral("малооблачно"),
            QDateTime(QDate(2026, 1, 5), QTime(i, 0), Qt::UTC), i, 80, 745,
            wet ? std::optional(i * 20) : std::nullopt,
            wet ? std::optional(i * 1.2) : std::nullopt});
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
        // The period's index gives the expected values: period 3 was built with temperature -3,
        // hour 3 and wind speed 3.
        EXPECT_EQ(attributes.value(QStringLiteral("temp")), QString::number(-periods));
        EXPECT_EQ(attributes.value(QStringLiteral("desc")), QStringLiteral("малооблачно"));
        EXPECT_EQ(attributes.value(QStringLiteral("date")),
            QStringLiteral("2026-01-05T0%1:00:00").arg(periods));
        EXPECT_EQ(attributes.value(QStringLiteral("wind_speed")), QString::number(periods));
        EXPECT_EQ(attributes.value(QStringLiteral("humidity")), QStringLiteral("80"));
        EXPECT_EQ(attributes.value(QStringLiteral("pressure")), QStringLiteral("745"));
        // Amounts have one decimal even when it is zero: 0 * 1.2 gives "0.0" and 3 * 1.2 gives
        // "3.6", whatever the rounding error in the product.
        const char *const amounts[] = {"0.0", "1.2", "2.4", "3.6"};
        EXPECT_EQ(attributes.hasAttribute(QStringLiteral("precip_chance")), periods < 4);
        EXPECT_EQ(attributes.hasAttribute(QStringLiteral("precip")), periods < 4);
        if (periods < 4) {
            EXPECT_EQ(
                attributes.value(QStringLiteral("precip_chance")), QString::number(periods * 20));
            EXPECT_EQ(attributes.value(QStringLiteral("precip")), QLatin1String(amounts[periods]));
        }
        // Moves past the end of this period, so that the next readNextStartElement() finds its
        // sibling; without it that call would meet the end tag, return false and end the loop
        // after one period.
        reader.skipCurrentElement();
        ++periods;
    }
    // Malformed XML ends the loop as well, so the error has to be looked at afterwards.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(periods, 5);
}

TEST(ReplyXmlWriter, RootSaysWhatTheDataAre)
{
    const QDateTime fetched(QDate(2026, 12, 16), QTime(11, 5, 7), Qt::UTC);
    struct Case {
        bool recorded;
        QDateTime fetched;
        bool stale;
        const char *source;
        const char *fetchedText; // nullptr: absent
        const char *staleText;
    };
    // In the second case the time reads 20:05:07 in Tokyo, nine hours ahead, but is the same
    // instant, so the text must still be 11:05:07 with a Z. The last case has an invalid
    // QDateTime, which must leave the attribute out.
    const Case cases[] = {
        {false, fetched, false, "live", "2026-12-16T11:05:07Z", nullptr},
        {false, fetched.toTimeZone(QTimeZone("Asia/Tokyo")), true, "live", "2026-12-16T11:05:07Z",
            "1"},
        {true, fetched, false, "recorded", "2026-12-16T11:05:07Z", nullptr},
        {false, {}, false, "live", nullptr, nullptr},
    };
    for (const Case &c : cases) {
        service::ForecastReply reply;
        reply.recorded = c.recorded;
        reply.fetched = c.fetched;
        reply.stale = c.stale;
        QXmlStreamReader reader(service::writeReplyXml(reply));
        ASSERT_TRUE(reader.readNextStartElement());
        const QXmlStreamAttributes attributes = reader.attributes();
        EXPECT_EQ(attributes.value(QStringLiteral("source")), QLatin1String(c.source));
        EXPECT_EQ(attributes.hasAttribute(QStringLiteral("fetched")), c.fetchedText != nullptr);
        if (c.fetchedText) {
            EXPECT_EQ(attributes.value(QStringLiteral("fetched")), QLatin1String(c.fetchedText));
        }
        EXPECT_EQ(attributes.hasAttribute(QStringLiteral("stale")), c.staleText != nullptr);
        if (c.staleText) {
            EXPECT_EQ(attributes.value(QStringLiteral("stale")), QLatin1String(c.staleText));
        }
    }
}
