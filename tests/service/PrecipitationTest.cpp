#include "service/ForecastReplyBuilder.h"
#include "service/OpenMeteoSource.h"
#include "service/ReplyXmlWriter.h"

#include "HourlyColumns.h"
#include "ServiceTestSupport.h"

#include "LoopbackHttpServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// An hour of the stand-in's answer: the hour before its time.
struct Wet {
    double mm;
    int percent;
};

// A three-day answer as Open-Meteo writes it: every time at the offset of the
// moment it answered, dry hours but those given.
QByteArray answer(const char *zone, int offsetSecs, const QDate &firstDay, const QDateTime &now,
    const std::map<QString, Wet> &wet)
{
    servicetest::HourlyColumns hours;
    for (int hour = 0; hour < 72; ++hour) {
        const QString time = QDateTime(firstDay, QTime(0, 0), Qt::UTC)
                                 .addSecs(hour * 3600)
                                 .toString(QStringLiteral("yyyy-MM-dd'T'HH:mm"));
        const Wet given = wet.count(time) ? wet.at(time) : Wet {0, 0};
        hours.times.append(time);
        hours.temperature.append(5.0);
        hours.humidity.append(80);
        hours.isDay.append(1);
        hours.code.append(given.mm > 0 ? 61 : 3);
        hours.pressure.append(1000.0);
        hours.wind.append(2.0);
        hours.mm.append(given.mm);
        hours.percent.append(given.percent);
    }
    const QString currentTime
        = now.toUTC().addSecs(offsetSecs).toString(QStringLiteral("yyyy-MM-dd'T'HH:00"));
    const QJsonObject current {{QStringLiteral("time"), currentTime},
        {QStringLiteral("temperature_2m"), 5.0}, {QStringLiteral("relative_humidity_2m"), 80},
        {QStringLiteral("is_day"), 1}, {QStringLiteral("weather_code"), 61},
        {QStringLiteral("surface_pressure"), 1000.0}, {QStringLiteral("wind_speed_10m"), 2.0},
        {QStringLiteral("precipitation"), 0.2}};
    const QJsonObject hourly = hours.toJson();
    return QJsonDocument(
        QJsonObject {{QStringLiteral("latitude"), 52.5}, {QStringLiteral("longitude"), 13.4},
            {QStringLiteral("utc_offset_seconds"), offsetSecs},
            {QStringLiteral("timezone"), QString::fromLatin1(zone)},
            {QStringLiteral("current"), current}, {QStringLiteral("hourly"), hourly}})
        .toJson(QJsonDocument::Compact);
}

// "chance/amount" of each period of the reply, as its attributes say.
std::vector<std::string> periodsOf(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    std::vector<std::string> periods;
    reader.readNextStartElement();
    while (reader.readNextStartElement()) {
        const QXmlStreamAttributes attributes = reader.attributes();
        periods.push_back(attributes.value(QStringLiteral("precip_chance")).toString().toStdString()
            + "/" + attributes.value(QStringLiteral("precip")).toString().toStdString());
        reader.skipCurrentElement();
    }
    return periods;
}

struct Case {
    const char *name;
    const char *zone;
    int offsetSecs; // of the moment the answer was made
    QDate firstDay;
    QDateTime now;
    std::map<QString, Wet> wet; // by the time the answer writes
    std::vector<std::string> periods; // now, then the four parts ahead
};

} // namespace

// Each part of the day gets the highest chance and the sum of the hours it
// covers: the hour before 00:00 is the evening's, the hours around a change
// of the clock are counted as the clock on the wall shows them, an hour the
// clock turns back to counts twice.
TEST(Precipitation, EachPartOfTheDayGetsItsOwnHoursFromTheSource)
{
    const Case cases[] = {
        {"around midnight", "Europe/Moscow", 3 * 3600, QDate(2026, 12, 16),
            QDateTime(QDate(2026, 12, 16), QTime(12, 0), Qt::UTC), // 15:00, day
            {{QStringLiteral("2026-12-16T16:00"), {0.0, 70}},
                {QStringLiteral("2026-12-16T20:00"), {0.7, 60}},
                {QStringLiteral("2026-12-16T21:00"), {0.2, 20}},
                {QStringLiteral("2026-12-16T22:00"), {0.3, 30}},
                {QStringLiteral("2026-12-17T00:00"), {1.0, 90}},
                {QStringLiteral("2026-12-17T04:00"), {0.4, 40}},
                {QStringLiteral("2026-12-17T10:00"), {0.14, 15}}},
            {"70/0.2", "90/1.5", "40/0.4", "15/0.1", "0/0.0"}},
        {"clock turned back", "Europe/Berlin", 2 * 3600, QDate(2026, 10, 24),
            QDateTime(QDate(2026, 10, 24), QTime(19, 0), Qt::UTC), // 21:00, evening
            {{QStringLiteral("2026-10-25T01:00"), {0.1, 10}},
                {QStringLiteral("2026-10-25T02:00"), {0.1, 10}},
                {QStringLiteral("2026-10-25T03:00"), {1.0, 80}}, // 02:00 again
                {QStringLiteral("2026-10-25T04:00"), {0.1, 10}},
                {QStringLiteral("2026-10-25T05:00"), {0.1, 10}},
                {QStringLiteral("2026-10-25T06:00"), {0.5, 50}}},
            {"0/0.2", "80/1.4", "50/0.5", "0/0.0", "0/0.0"}},
        {"clock put forward", "Europe/Berlin", 3600, QDate(2026, 3, 28),
            QDateTime(QDate(2026, 3, 28), QTime(20, 0), Qt::UTC), // 21:00, evening
            {{QStringLiteral("2026-03-29T01:00"), {0.3, 30}},
                {QStringLiteral("2026-03-29T03:00"), {0.2, 20}},
                {QStringLiteral("2026-03-29T04:00"), {0.6, 60}}}, // 05:00 by then
            {"0/0.2", "30/0.5", "60/0.6", "0/0.0", "0/0.0"}},
    };
    const service::City city {1, QStringLiteral("Город"), 52.5, 13.4, "Europe/Berlin"};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::LoopbackHttpServer upstream;
        upstream.route(QStringLiteral("/v1/forecast"),
            testsupport::HttpResponse {
                200, "application/json", answer(c.zone, c.offsetSecs, c.firstDay, c.now, c.wet)});
        service::OpenMeteoSource source(
            {upstream.url(QStringLiteral("/v1/forecast")), std::chrono::seconds(5), {}, {}});
        const service::FetchResult fetched
            = servicetest::offThread([&] { return source.fetch(city); });
        ASSERT_TRUE(fetched.forecast) << fetched.detail.toStdString();
        const auto reply = service::ForecastReplyBuilder::build(
            *fetched.forecast, c.now, QStringLiteral("1.7"), city.name);
        ASSERT_TRUE(reply);
        EXPECT_EQ(periodsOf(service::writeReplyXml(*reply)), c.periods);
    }
}
