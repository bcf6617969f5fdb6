/*
 * Feeds the parser Auckland's recorded answer, as it is or changed in one respect, and checks how
 * much of it survives. Damage has three degrees: a bad optional value is left absent, an hour or
 * day lacking something essential is dropped, and a document of the wrong shape is refused with an
 * error text. The changed documents are made by decoding the recording, editing the JSON tree and
 * writing it out again, so that they pass through the same parse() as a real answer. Expected
 * counts are therefore the recording's own, less what the edit spoils.
 */
#include "service/OpenMeteoParser.h"

#include "ServiceTestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <map>
#include <optional>

using service::OpenMeteoParser;

using servicetest::aucklandJson;

namespace {

// Every call starts from the untouched recording, so edits never add up. Objects and arrays taken
// out of `root` are copies: an edit has to put them back, or the change is lost.
QByteArray edited(const std::function<void(QJsonObject &)> &edit)
{
    QJsonObject root = QJsonDocument::fromJson(aucklandJson()).object();
    edit(root);
    return QJsonDocument(root).toJson();
}

} // namespace

TEST(OpenMeteoParser, ReadsCurrentAndHourlyInThePlacesTime)
{
    QString error;
    const auto forecast = OpenMeteoParser::parse(aucklandJson(), &error);
    ASSERT_TRUE(forecast) << error.toStdString();
    EXPECT_EQ(forecast->zone.id(), QByteArray("Pacific/Auckland"));
    ASSERT_TRUE(forecast->current);
    // The expected times are the place's own clock readings held in a QDateTime marked UTC, not
    // moments converted to UTC: 22:00 here is a dark hour in Auckland.
    EXPECT_EQ(forecast->current->time, QDateTime(QDate(2026, 12, 16), QTime(22, 0), Qt::UTC));
    EXPECT_DOUBLE_EQ(forecast->current->temperature, 15.5);
    EXPECT_FALSE(forecast->current->isDay);
    EXPECT_DOUBLE_EQ(forecast->current->windSpeed, 3.6);
    // Seven days of hours, three of them without a temperature.
    ASSERT_EQ(forecast->hourly.size(), 165u);
    // Index 5 holds 06:00 rather than 05:00 because one of the hours without a temperature comes
    // before it.
    EXPECT_EQ(forecast->hourly[5].time, QDateTime(QDate(2026, 12, 16), QTime(6, 0), Qt::UTC));
    EXPECT_EQ(forecast->hourly.back().time, QDateTime(QDate(2026, 12, 22), QTime(23, 0), Qt::UTC));
}

TEST(OpenMeteoParser, UnusableHoursAreLeftOut)
{
    // Spoils the first four hours, each in its own way: an unknown code, a humidity above 100, a
    // time that is no time, and a time with an offset, which is refused although it names a
    // readable moment.
    const auto json = edited([](QJsonObject &root) {
        QJsonObject hourly = root[QStringLiteral("hourly")].toObject();
        QJsonArray codes = hourly[QStringLiteral("weather_code")].toArray();
        codes[0] = 42; // not a code the source uses
        QJsonArray humidity = hourly[QStringLiteral("relative_humidity_2m")].toArray();
        humidity[1] = 140;
        QJsonArray times = hourly[QStringLiteral("time")].toArray();
        times[2] = QStringLiteral("yesterday");
        times[3] = QStringLiteral("2026-12-16T03:00+13:00");
        hourly[QStringLiteral("weather_code")] = codes;
        hourly[QStringLiteral("relative_humidity_2m")] = humidity;
        hourly[QStringLiteral("time")] = times;
        root[QStringLiteral("hourly")] = hourly;
        // A missing current block is no failure; the forecast just comes without one.
        root.remove(QStringLiteral("current"));
    });
    QString error;
    const auto forecast = OpenMeteoParser::parse(json, &error);
    ASSERT_TRUE(forecast) << error.toStdString();
    EXPECT_FALSE(forecast->current);
    // The recording's 165 usable hours less the four spoiled ones, which makes 04:00 the first
    // left.
    EXPECT_EQ(forecast->hourly.size(), 161u);
    EXPECT_EQ(forecast->hourly.front().time.time(), QTime(4, 0));
}

TEST(OpenMeteoParser, PrecipitationIsOptionalAndCheckedHourByHour)
{
    const auto json = edited([](QJsonObject &root) {
        QJsonObject hourly = root[QStringLiteral("hourly")].toObject();
        QJsonArray mm;
        QJsonArray percent;
        // Both columns get one entry for each time, since a column of another length would have
        // the whole document refused.
        for (qsizetype i = 0; i < hourly[QStringLiteral("time")].toArray().size(); ++i) {
            mm.append(0.5);
            percent.append(40);
        }
        // Null and a negative amount spoil hours 0 and 1; a chance above 100 and a number written
        // as a string spoil hours 2 and 3. Hour 4 stays whole for comparison.
        mm[0] = QJsonValue();
        mm[1] = -1.0;
        percent[2] = 140;
        percent[3] = QStringLiteral("40");
        hourly[QStringLiteral("precipitation")] = mm;
        hourly[QStringLiteral("precipitation_probability")] = percent;
        root[QStringLiteral("hourly")] = hourly;
    });
    QString error;
    const auto forecast = OpenMeteoParser::parse(json, &error);
    ASSERT_TRUE(forecast) << error.toStdString();
    EXPECT_EQ(forecast->hourly.size(), 165u) << "an hour without precipitation is kept";
    // Keyed by hour, so the comparison shows that one bad value does not take the other with it:
    // hour 1 loses its -1.0 mm but keeps its 40 percent.
    std::map<int, std::pair<std::optional<double>, std::optional<int>>> firstHours;
    for (const auto &sample : forecast->hourly)
        if (sample.time.date() == QDate(2026, 12, 16) && sample.time.time().hour() < 5)
            firstHours[sample.time.time().hour()]
                = {sample.precipitation, sample.precipitationChance};
    using Hour = std::pair<std::optional<double>, std::optional<int>>;
    EXPECT_EQ(firstHours,
        (std::map<int, Hour> {{0, {std::nullopt, 40}}, {1, {std::nullopt, 40}},
            {2, {0.5, std::nullopt}}, {3, {0.5, std::nullopt}}, {4, {0.5, 40}}}));
    EXPECT_FALSE(forecast->current->precipitation) << "the recording has none";
}

// A value out of range or of another kind is left absent; a day without its
// temperatures is left out; at most 16 days are read; no block, no days.
TEST(OpenMeteoParser, DailyBlockIsReadValueByValue)
{
    // Takes the daily block out, lets `edit` change it and puts it back, as edited() requires.
    const auto withDaily = [](const std::function<void(QJsonObject &)> &edit) {
        return edited([&](QJsonObject &root) {
            QJsonObject daily = root[QStringLiteral("daily")].toObject();
            edit(daily);
            root[QStringLiteral("daily")] = daily;
        });
    };
    // Replaces one day's value in one column, writing the copied array back into `daily`.
    const auto setAt = [](QJsonObject &daily, const char *name, int day, const QJsonValue &value) {
        QJsonArray column = daily[QLatin1String(name)].toArray();
        column[day] = value;
        daily[QLatin1String(name)] = column;
    };
    QString error;
    // Day 1 gets four bad values that a day can do without, so it stays. Days 2 and 3 each lose a
    // temperature, one to null and one to an impossible 99.0, and are dropped: seven days become
    // five.
    auto forecast = OpenMeteoParser::parse(withDaily([&](QJsonObject &daily) {
        setAt(daily, "weather_code", 1, 42);
        setAt(daily, "wind_direction_10m_dominant", 1, 400);
        setAt(daily, "wind_speed_10m_max", 1, QStringLiteral("2.0"));
        setAt(daily, "sunrise", 1, QStringLiteral("morning"));
        setAt(daily, "temperature_2m_max", 2, QJsonValue());
        setAt(daily, "temperature_2m_min", 3, 99.0);
    }),
        &error);
    ASSERT_TRUE(forecast) << error.toStdString();
    ASSERT_EQ(forecast->daily.size(), 5u);
    const service::DailySample &first = forecast->daily[0];
    EXPECT_EQ(first.date, QDate(2026, 12, 16));
    EXPECT_EQ(first.weatherCode, 2);
    EXPECT_DOUBLE_EQ(first.temperatureMax, 16.0);
    EXPECT_EQ(first.windSpeed, 3.0);
    EXPECT_EQ(first.windDirection, 240);
    EXPECT_FALSE(first.precipitation) << "the recording has none";
    EXPECT_EQ(first.sunrise, QDateTime(QDate(2026, 12, 16), QTime(5, 56), Qt::UTC));
    const service::DailySample &second = forecast->daily[1];
    EXPECT_FALSE(second.weatherCode);
    EXPECT_FALSE(second.windDirection);
    EXPECT_FALSE(second.windSpeed);
    EXPECT_FALSE(second.sunrise.isValid());
    // Only the sunrise was spoiled, and the sunset beside it is still read.
    EXPECT_TRUE(second.sunset.isValid());
    // With days 2 and 3 gone, the third entry is day 4 of the recording: 16 December plus four.
    EXPECT_EQ(forecast->daily[2].date, QDate(2026, 12, 20));

    // Forty days with nothing but a date and the two temperatures, which shows that the other
    // daily columns may be missing altogether.
    forecast = OpenMeteoParser::parse(withDaily([](QJsonObject &daily) {
        QJsonArray dates, highs, lows;
        for (int day = 0; day < 40; ++day) {
            dates.append(QDate(2026, 12, 1).addDays(day).toString(Qt::ISODate));
            highs.append(1.0);
            lows.append(0.0);
        }
        daily = {{QStringLiteral("time"), dates}, {QStringLiteral("temperature_2m_max"), highs},
            {QStringLiteral("temperature_2m_min"), lows}};
    }),
        &error);
    ASSERT_TRUE(forecast) << error.toStdString();
    EXPECT_EQ(forecast->daily.size(), 16u);

    forecast = OpenMeteoParser::parse(
        edited([](QJsonObject &root) { root.remove(QStringLiteral("daily")); }), &error);
    ASSERT_TRUE(forecast) << error.toStdString();
    EXPECT_TRUE(forecast->daily.empty());
}

// An unknown zone name, one shaped like a path and an empty one all give way to the recording's
// offset, 13 * 3600 = 46800 seconds. That zone has a fixed offset, so asking about the present
// moment gives the same answer in any season, which Auckland's real zone would not.
TEST(OpenMeteoParser, ZoneFallsBackToTheOffset)
{
    for (const QString &name :
        {QStringLiteral("Mars/Olympus"), QStringLiteral("../../etc/passwd"), QString()}) {
        const auto json
            = edited([&](QJsonObject &root) { root[QStringLiteral("timezone")] = name; });
        QString error;
        const auto forecast = OpenMeteoParser::parse(json, &error);
        ASSERT_TRUE(forecast) << error.toStdString();
        EXPECT_EQ(forecast->zone.offsetFromUtc(QDateTime::currentDateTimeUtc()), 46800);
    }
}

TEST(OpenMeteoParser, RefusesOtherDocuments)
{
    // Well-formed JSON, eight bytes longer than MAX_BYTES with its braces, key and quotes.
    const QByteArray huge = "{\"a\":\"" + QByteArray(OpenMeteoParser::MAX_BYTES, 'x') + "\"}";
    const QByteArray cases[] = {
        "",
        "garbage",
        "[1,2,3]",
        aucklandJson().left(500),
        "{\"error\":true,\"reason\":\"Cannot initialize WeatherVariable from invalid String\"}",
        edited([](QJsonObject &root) { root.remove(QStringLiteral("hourly")); }),
        edited([](QJsonObject &root) {
            QJsonObject hourly = root[QStringLiteral("hourly")].toObject();
            // Two entries against a week of hours. A column of the wrong length cannot be matched
            // to the times, so it costs the document and not just an hour.
            hourly[QStringLiteral("is_day")] = QJsonArray {1, 0};
            root[QStringLiteral("hourly")] = hourly;
        }),
        edited([](QJsonObject &root) {
            QJsonObject hourly = root[QStringLiteral("hourly")].toObject();
            // Precipitation may be absent, but when present it is held to the same length.
            hourly[QStringLiteral("precipitation")] = QJsonArray {0.1, 0.2};
            root[QStringLiteral("hourly")] = hourly;
        }),
        edited([](QJsonObject &root) {
            // Without a zone name or an offset the local times cannot be placed.
            root.remove(QStringLiteral("timezone"));
            root.remove(QStringLiteral("utc_offset_seconds"));
        }),
        edited([](QJsonObject &root) {
            root.remove(QStringLiteral("timezone"));
            // With no name to go by, the offset has to be plausible: 15 hours is refused here, and
            // so is one second beyond 14 hours west in the next case.
            root[QStringLiteral("utc_offset_seconds")] = 15 * 3600;
        }),
        edited([](QJsonObject &root) {
            root.remove(QStringLiteral("timezone"));
            root[QStringLiteral("utc_offset_seconds")] = -14 * 3600 - 1;
        }),
        huge,
    };
    // Each refusal has to say why. Only the first 80 bytes of a document are printed, which keeps
    // the huge one out of the test's output.
    for (const QByteArray &json : cases) {
        QString error;
        EXPECT_FALSE(OpenMeteoParser::parse(json, &error)) << json.left(80).toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}
