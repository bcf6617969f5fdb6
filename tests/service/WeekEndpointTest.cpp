#include "service/OpenMeteoSource.h"

#include "HourlyColumns.h"
#include "OpenMeteoStandIn.h"
#include "ServiceTestSupport.h"

#include "platform/VirtualClock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using servicetest::kAuckland;
using servicetest::kWashington;

namespace {

QString written(const QDateTime &time)
{
    return time.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm"));
}

// A week as Open-Meteo writes it: every time at the offset of the moment it
// answered. Hour n of the answer is n/10 degrees, so that each hour lived
// can be told from the others; each day rises at 07:30 and sets at 17:45 by
// that offset.
QByteArray weekAnswer(const char *zone, int offsetSecs, const QDate &firstDay)
{
    const QDateTime start(firstDay, QTime(0, 0), Qt::UTC);
    servicetest::HourlyColumns hours;
    for (int hour = 0; hour < 7 * 24; ++hour) {
        const QDateTime time = start.addSecs(hour * 3600);
        hours.times.append(written(time));
        hours.temperature.append(hour / 10.0);
        hours.humidity.append(80);
        hours.isDay.append(time.time().hour() >= 8 && time.time().hour() < 18 ? 1 : 0);
        hours.code.append(hour % 2 ? 61 : 2);
        hours.pressure.append(1000.0);
        hours.wind.append(3.25);
        hours.mm.append(hour % 2 ? 0.45 : 0.0);
        hours.percent.append(hour % 2 ? 70 : 10);
    }
    QJsonArray dates, sunrise, sunset;
    for (int day = 0; day < 7; ++day) {
        dates.append(firstDay.addDays(day).toString(Qt::ISODate));
        sunrise.append(written(start.addDays(day).addSecs(7 * 3600 + 1800)));
        sunset.append(written(start.addDays(day).addSecs(17 * 3600 + 2700)));
    }
    const auto each = [](const QJsonValue &value) {
        return QJsonArray {value, value, value, value, value, value, value};
    };
    const QJsonObject hourly = hours.toJson();
    const QJsonObject daily {{QStringLiteral("time"), dates},
        {QStringLiteral("weather_code"), each(73)},
        {QStringLiteral("temperature_2m_max"), each(-2.5)},
        {QStringLiteral("temperature_2m_min"), each(-9.4)},
        {QStringLiteral("precipitation_sum"), each(1.44)},
        {QStringLiteral("precipitation_probability_max"), each(70)},
        {QStringLiteral("wind_speed_10m_max"), each(7.4)},
        {QStringLiteral("wind_direction_10m_dominant"), each(225)},
        {QStringLiteral("sunrise"), sunrise}, {QStringLiteral("sunset"), sunset}};
    return QJsonDocument(
        QJsonObject {{QStringLiteral("latitude"), 38.9}, {QStringLiteral("longitude"), -77.0},
            {QStringLiteral("utc_offset_seconds"), offsetSecs},
            {QStringLiteral("timezone"), QString::fromLatin1(zone)},
            {QStringLiteral("hourly"), hourly}, {QStringLiteral("daily"), daily}})
        .toJson(QJsonDocument::Compact);
}

// The week reply as read back: the root's attributes, and each day and hour
// as "name=value" of the attributes asked for.
struct Week {
    int status = 0;
    QXmlStreamAttributes root;
    std::vector<QXmlStreamAttributes> days;
    std::vector<QXmlStreamAttributes> hours;
};

Week readWeek(const servicetest::Got &got)
{
    Week week {got.status, {}, {}, {}};
    QXmlStreamReader reader(QByteArray::fromStdString(got.body));
    if (got.status != 200 || !reader.readNextStartElement())
        return week;
    week.root = reader.attributes();
    while (reader.readNextStartElement()) {
        (reader.name() == QStringLiteral("day") ? week.days : week.hours)
            .push_back(reader.attributes());
        reader.skipCurrentElement();
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return week;
}

std::string valueOf(const QXmlStreamAttributes &element, const char *name)
{
    return element.value(QLatin1String(name)).toString().toStdString();
}

// "time/temp" of an hour.
std::string hourOf(const QXmlStreamAttributes &hour)
{
    return (hour.value(QStringLiteral("time")).toString() + QLatin1Char('/')
        + hour.value(QStringLiteral("temp")).toString())
        .toStdString();
}

std::string weekPath(qint64 city)
{
    return "/weather/api/week.php?city=" + std::to_string(city);
}

struct Case {
    const char *name;
    int offsetSecs; // of the moment the answer was made
    QDate firstDay;
    QDateTime now; // UTC
    const char *wallNow;
    std::vector<std::string> hours; // the first, those around the change, the last
    std::vector<int> around; // where in the 48 those around the change are
    const char *secondSunrise; // the second day's, on the wall clock
};

} // namespace

// Washington's week across a change of its clock: the hours are the 48 lived
// from the one holding "now", each at the time the city's clock shows (an
// hour the clock turns back to twice, the one skipped never), and the days
// and their sunrise are the city's own.
TEST(WeekEndpoint, DaysAndHoursInTheCitysOwnClockAcrossAChange)
{
    const Case cases[] = {
        {"clock turned back", -4 * 3600, QDate(2026, 10, 31),
            QDateTime(QDate(2026, 10, 31), QTime(16, 30), Qt::UTC), "2026-10-31T12:30:00",
            {"2026-10-31T12:00:00/1.2", "2026-11-01T00:00:00/2.4", "2026-11-01T01:00:00/2.5",
                "2026-11-01T01:00:00/2.6", "2026-11-01T02:00:00/2.7", "2026-11-02T10:00:00/5.9"},
            {0, 12, 13, 14, 15, 47}, "2026-11-01T06:30:00"},
        {"now in the hour lived again", -4 * 3600, QDate(2026, 10, 31),
            QDateTime(QDate(2026, 11, 1), QTime(6, 30), Qt::UTC), "2026-11-01T01:30:00",
            {"2026-11-01T01:00:00/2.6", "2026-11-01T02:00:00/2.7", "2026-11-03T00:00:00/7.3"},
            {0, 1, 47}, "2026-11-02T06:30:00"},
        {"clock put forward", -5 * 3600, QDate(2026, 3, 7),
            QDateTime(QDate(2026, 3, 8), QTime(1, 10), Qt::UTC), "2026-03-07T20:10:00",
            {"2026-03-07T20:00:00/2.0", "2026-03-08T01:00:00/2.5", "2026-03-08T03:00:00/2.6",
                "2026-03-09T20:00:00/6.7"},
            {0, 5, 6, 47}, "2026-03-08T08:30:00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        servicetest::OpenMeteoStandIn standIn;
        standIn.answer
            = {200, "application/json", weekAnswer("America/New_York", c.offsetSecs, c.firstDay)};
        platform::VirtualClock clock(c.now);
        const service::Catalogue catalogue = servicetest::fixtureCatalogue();
        service::OpenMeteoSource live {{standIn.url(), std::chrono::seconds(5), {}, {}}};
        const servicetest::RunningService service({}, catalogue, live, clock);

        const Week week = readWeek(service.get(weekPath(kWashington)));
        ASSERT_EQ(week.status, 200);
        EXPECT_EQ(valueOf(week.root, "now"), c.wallNow);
        ASSERT_EQ(week.hours.size(), 48u);
        for (size_t i = 0; i < c.around.size(); ++i)
            EXPECT_EQ(hourOf(week.hours[c.around[i]]), c.hours[i]) << "hour " << c.around[i];

        const QDate today
            = QDateTime::fromString(QString::fromLatin1(c.wallNow), Qt::ISODate).date();
        ASSERT_EQ(week.days.size(), static_cast<size_t>(today.daysTo(c.firstDay.addDays(7))));
        for (size_t day = 0; day < week.days.size(); ++day)
            EXPECT_EQ(valueOf(week.days[day], "date"),
                today.addDays(static_cast<qint64>(day)).toString(Qt::ISODate).toStdString());
        EXPECT_EQ(valueOf(week.days[1], "sunrise"), c.secondSunrise);
    }
}

// Every value of a day and of an hour in its unit and rounding, the picture
// by day or night as the source says.
TEST(WeekEndpoint, DayAndHourSayWhatTheSourceGave)
{
    servicetest::OpenMeteoStandIn standIn;
    standIn.answer
        = {200, "application/json", weekAnswer("America/New_York", -5 * 3600, QDate(2026, 12, 16))};
    platform::VirtualClock clock(QDateTime(QDate(2026, 12, 16), QTime(18, 5), Qt::UTC));
    const service::Catalogue catalogue = servicetest::fixtureCatalogue();
    service::OpenMeteoSource live {{standIn.url(), std::chrono::seconds(5), {}, {}}};
    const servicetest::RunningService service({}, catalogue, live, clock);

    const servicetest::Got got = service.get(weekPath(kWashington));
    const Week week = readWeek(got);
    ASSERT_EQ(week.status, 200);
    EXPECT_EQ(got.header("Content-Type"), "text/xml; charset=utf-8");
    EXPECT_EQ(valueOf(week.root, "city"), "Вашингтон, \"округ\" Колумбия");
    EXPECT_EQ(valueOf(week.root, "source"), "live");
    EXPECT_EQ(valueOf(week.root, "fetched"), "2026-12-16T18:05:00Z");
    EXPECT_TRUE(valueOf(week.root, "stale").empty());
    ASSERT_EQ(week.days.size(), 7u);
    ASSERT_EQ(week.hours.size(), 48u);
    const auto attributes = [](const QXmlStreamAttributes &element) {
        QStringList all;
        for (const QXmlStreamAttribute &attribute : element)
            all << attribute.name().toString() + QLatin1Char('=') + attribute.value().toString();
        return all.join(QLatin1Char(' ')).toStdString();
    };
    EXPECT_EQ(attributes(week.days.front()),
        "date=2026-12-16 icon=cloud_snow desc=снег temp_max=-3 temp_min=-9 "
        "precip_chance=70 precip=1.4 wind_speed=7 wind_dir=225 "
        "sunrise=2026-12-16T07:30:00 sunset=2026-12-16T17:45:00");
    EXPECT_EQ(attributes(week.hours.front()),
        "time=2026-12-16T13:00:00 icon=cloud_rain desc=небольшой дождь temp=1.3 "
        "precip_chance=70 precip=0.5 wind_speed=3.3");
    EXPECT_EQ(attributes(week.hours[5]),
        "time=2026-12-16T18:00:00 icon=moon_cloud desc=переменная облачность temp=1.8 "
        "precip_chance=10 precip=0.0 wind_speed=3.3");
}

// Recorded data get the same shape, from the city's today, and say so.
TEST(WeekEndpoint, RecordedDataAreMarked)
{
    // Days after the recording: moved whole to the city's today.
    platform::VirtualClock clock(QDateTime(QDate(2026, 12, 20), QTime(12, 0), Qt::UTC));
    const service::Catalogue catalogue = servicetest::fixtureCatalogue();
    service::RecordedSource recordings = servicetest::fixtureRecordings(clock);
    const servicetest::RunningService service({}, catalogue, recordings, clock);

    const Week week = readWeek(service.get(weekPath(kAuckland)));
    ASSERT_EQ(week.status, 200);
    EXPECT_EQ(valueOf(week.root, "source"), "recorded");
    EXPECT_EQ(valueOf(week.root, "now"), "2026-12-21T01:00:00");
    ASSERT_EQ(week.days.size(), 7u);
    EXPECT_EQ(valueOf(week.days.front(), "date"), "2026-12-21");
    ASSERT_EQ(week.hours.size(), 48u);
    EXPECT_EQ(valueOf(week.hours.front(), "time"), "2026-12-21T01:00:00");
}

// As the forecast: a repeat with the ETag is 304, HEAD has no body, and a
// query the forecast refuses is refused with the same status.
TEST(WeekEndpoint, CachingAndRefusalsAsTheForecast)
{
    platform::VirtualClock clock;
    const service::Catalogue catalogue = servicetest::fixtureCatalogue();
    service::RecordedSource recordings = servicetest::fixtureRecordings(clock);
    const servicetest::RunningService service({}, catalogue, recordings, clock);

    const servicetest::Got first = service.get(weekPath(kAuckland));
    ASSERT_EQ(first.status, 200);
    const std::string etag = first.header("ETag");
    ASSERT_FALSE(etag.empty());
    EXPECT_EQ(first.header("Cache-Control").rfind("public, max-age=", 0), 0u)
        << first.header("Cache-Control");
    const servicetest::Got again
        = servicetest::httpGet(service.port(), weekPath(kAuckland), {{"If-None-Match", etag}});
    EXPECT_EQ(again.status, 304);
    EXPECT_TRUE(again.body.empty());

    const std::pair<std::string, int> refused[] = {
        {"/weather/api/week.php?city=1", 404},
        {"/weather/api/week.php", 400},
        {"/weather/api/week.php?city=abc", 400},
        {"/weather/api/week.php?city=524901&city=2193733", 400},
    };
    for (const auto &[target, status] : refused)
        EXPECT_EQ(service.get(target).status, status) << target;
}
