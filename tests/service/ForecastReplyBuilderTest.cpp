#include "service/ForecastReplyBuilder.h"
#include "service/OpenMeteoParser.h"

#include "ServiceTestSupport.h"

#include <gtest/gtest.h>

using service::ForecastReplyBuilder;

namespace {

service::Forecast auckland()
{
    QString error;
    auto forecast = service::OpenMeteoParser::parse(servicetest::aucklandJson(), &error);
    EXPECT_TRUE(forecast) << error.toStdString();
    return *forecast;
}

// 12:00 in Moscow, where the tests run, is 22:00 of the same day in Auckland.
const QDateTime kMoscowNoon(QDate(2026, 12, 16), QTime(12, 0), QTimeZone("Europe/Moscow"));

struct Row {
    const char *icon;
    int temp;
    const char *desc;
    const char *date;
};

} // namespace

TEST(ForecastReplyBuilder, PeriodsAheadInTheCitysOwnTime)
{
    const auto reply = ForecastReplyBuilder::build(
        auckland(), kMoscowNoon, QStringLiteral("1.7"), QStringLiteral("Окленд"));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->version, QStringLiteral("1.7"));
    EXPECT_EQ(reply->cityName, QStringLiteral("Окленд"));
    const Row expected[] = {
        {"moon", 16, "ясно", "2026-12-16T22:00:00"},
        {"moon_cloud", 12, "малооблачно", "2026-12-17T00:00:00"}, // lowest of the night
        {"cloud_rain", 15, "небольшой дождь", "2026-12-17T04:00:00"}, // mean 14.67
        {"sun_cloud_thunder", 25, "гроза", "2026-12-17T10:00:00"}, // highest, 24.6
        {"cloud", 20, "туман", "2026-12-17T20:00:00"}, // mean
    };
    ASSERT_EQ(reply->periods.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const service::ReplyPeriod &period = reply->periods[i];
        EXPECT_EQ(period.icon, QLatin1String(expected[i].icon));
        EXPECT_EQ(period.temperature, expected[i].temp);
        EXPECT_EQ(period.description, QString::fromUtf8(expected[i].desc));
        EXPECT_EQ(period.time.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")),
            QLatin1String(expected[i].date));
        EXPECT_EQ(period.pressure, 760); // 1013.25 hPa
    }
    EXPECT_EQ(reply->periods[0].windSpeed, 4); // 3.6 m/s
    EXPECT_EQ(reply->periods[0].humidity, 70);
}

TEST(ForecastReplyBuilder, OldCurrentBlockGivesWayToTheForecastHour)
{
    // Two hours later the current block is stale; the 00:00 hour stands for now.
    const auto reply = ForecastReplyBuilder::build(
        auckland(), kMoscowNoon.addSecs(2 * 3600), QStringLiteral("1.7"), QStringLiteral("Окленд"));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->periods[0].temperature, 14);
    EXPECT_EQ(reply->periods[0].time, QDateTime(QDate(2026, 12, 17), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(reply->periods[1].time, QDateTime(QDate(2026, 12, 17), QTime(4, 0), Qt::UTC));
}

TEST(ForecastReplyBuilder, NothingWhenTheForecastEndsTooSoon)
{
    // The series ends with the 22nd: on its afternoon the night ahead lies beyond.
    const QDateTime late = kMoscowNoon.addDays(6).addSecs(-6 * 3600);
    EXPECT_TRUE(ForecastReplyBuilder::build(auckland(), late.addDays(-1), {}, {}));
    EXPECT_FALSE(ForecastReplyBuilder::build(auckland(), late, {}, {}));
}

// The hour the clock turns back to is lived twice; in a part of the day it is
// one hour of the wall clock: its first reading, and the precipitation of both.
TEST(ForecastReplyBuilder, HourLivedTwiceIsOneHourOfItsPart)
{
    service::Forecast forecast;
    forecast.zone = QTimeZone("Europe/Berlin");
    const QDateTime start(QDate(2026, 10, 24), QTime(0, 0), Qt::UTC);
    for (int hour = 0; hour < 72; ++hour) {
        service::WeatherSample sample;
        sample.time = start.addSecs(hour * 3600);
        sample.temperature = 5;
        sample.pressure = 1000;
        sample.precipitation = 0.0;
        forecast.hourly.push_back(sample);
    }
    service::WeatherSample again = forecast.hourly[24 + 2]; // 02:00 on the 25th, again
    again.temperature = -10;
    again.precipitation = 0.4;
    forecast.hoursLivedAgain.push_back(again);
    // 21:00 on the 24th: the night ahead holds the hour lived twice.
    const auto reply = ForecastReplyBuilder::build(
        forecast, QDateTime(QDate(2026, 10, 24), QTime(19, 0), Qt::UTC), {}, {});
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->periods[1].time, QDateTime(QDate(2026, 10, 25), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(reply->periods[1].temperature, 5);
    EXPECT_EQ(reply->periods[1].precipitation, 0.4);
}

TEST(ForecastReplyBuilder, NegativeHalvesRoundAwayFromZeroAndNoMinusZero)
{
    service::WeatherSample sample;
    sample.time = QDateTime(QDate(2026, 12, 16), QTime(10, 0), Qt::UTC);
    const std::pair<double, int> cases[] = {{-0.4, 0}, {-0.5, -1}, {0.5, 1}, {-7.6, -8}};
    for (const auto &[temperature, whole] : cases) {
        sample.temperature = temperature;
        EXPECT_EQ(service::ReplyPeriod::fromSample(sample)->temperature, whole) << temperature;
    }
}
