/*
 * Turns the JSON answer of the weather source into a Forecast. The zone is settled first, because
 * every time read afterwards goes through a WallClock built from it. Current, hourly and daily
 * values are then range-checked one by one. Bad size, JSON, zone or hourly layout fails the whole
 * answer with a message in `error`; an unusable single sample or day is just left out. Hourly
 * times keep rising strictly, with the second pass of a repeated hour stored apart.
 */
#include "service/OpenMeteoParser.h"

#include "service/WmoCondition.h"
#include "service/ZoneNames.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <array>

namespace service {
namespace {

// No place on Earth is further from UTC; QTimeZone takes nothing beyond.
constexpr int kMaxOffsetSecs = 14 * 3600;

const QString kTime = QStringLiteral("time");
const QString kTemperature = QStringLiteral("temperature_2m");
const QString kHumidity = QStringLiteral("relative_humidity_2m");
const QString kIsDay = QStringLiteral("is_day");
const QString kWeatherCode = QStringLiteral("weather_code");
const QString kPressure = QStringLiteral("surface_pressure");
const QString kWindSpeed = QStringLiteral("wind_speed_10m");
const QString kPrecipitation = QStringLiteral("precipitation");
const QString kPrecipitationChance = QStringLiteral("precipitation_probability");

// "2024-01-15T14:00" (seconds optional), as a wall-clock time.
QDateTime parseWallTime(const QJsonValue &value)
{
    const QString text = value.toString();
    // 16 characters without seconds, 19 with them. The length check comes first, so that at(10)
    // stays inside the text; a value that is not a string reads as empty and fails here.
    if (text.size() < 16 || text.size() > 19 || text.at(10) != QLatin1Char('T'))
        return {};
    const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    const QTime time = QTime::fromString(text.mid(11), Qt::ISODate);
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time, Qt::UTC);
}

// Both bounds are allowed. A missing value, null or a string is not a double and so fails, which
// lets callers pass on whatever value() or at() returned.
bool inRange(const QJsonValue &value, double low, double high)
{
    return value.isDouble() && value.toDouble() >= low && value.toDouble() <= high;
}

std::optional<double> optionalIn(const QJsonValue &value, double low, double high)
{
    return inRange(value, low, high) ? std::optional(value.toDouble()) : std::nullopt;
}

// The source writes every time at the offset of the moment it answered, even
// past a change of the clock (daylight saving time) within the forecast; the
// place's zone, when named, gives each time as the place's clock shows it.
class WallClock {
public:
    // An absent or out-of-range offset leaves m_offsetSecs empty, and times are then kept as
    // written.
    WallClock(const QTimeZone &zone, const QJsonValue &answerOffsetSecs)
        : m_zone(zone),
          m_offsetSecs(inRange(answerOffsetSecs, -kMaxOffsetSecs, kMaxOffsetSecs)
                  ? std::optional(answerOffsetSecs.toInt())
                  : std::nullopt)
    { }

    QDateTime operator()(const QDateTime &written) const
    {
        if (!written.isValid() || !m_offsetSecs)
            return written;
        // Subtracting the offset gives true UTC, which the zone turns into local time. With an
        // answer written at +3600, a time of 12:00 after the clock has gone forward is 11:00 UTC
        // and becomes 13:00 at +2.
        const QDateTime there = written.addSecs(-*m_offsetSecs).toTimeZone(m_zone);
        // Only the date and time of the clock are kept, labelled UTC again so that they compare
        // with other wall-clock times.
        return QDateTime(there.date(), there.time(), Qt::UTC);
    }

private:
    QTimeZone m_zone;
    std::optional<int> m_offsetSecs;
};

// Positions in kDailyNames and in the columns fetched by dailyOf(); a new entry needs its name at
// the same place, before ColumnCount.
enum DailyColumn {
    Code,
    TemperatureMax,
    TemperatureMin,
    PrecipitationSum,
    PrecipitationChance,
    WindMax,
    WindDirection,
    Sunrise,
    Sunset,
    ColumnCount
};

const std::array<QString, ColumnCount> kDailyNames {QStringLiteral("weather_code"),
    QStringLiteral("temperature_2m_max"), QStringLiteral("temperature_2m_min"),
    QStringLiteral("precipitation_sum"), QStringLiteral("precipitation_probability_max"),
    QStringLiteral("wind_speed_10m_max"), QStringLiteral("wind_direction_10m_dominant"),
    QStringLiteral("sunrise"), QStringLiteral("sunset")};

// Range first, rounding second: 54.6 becomes 55, while 100.4 against a limit of 100 is absent, not
// 100.
std::optional<int> wholeIn(const QJsonValue &value, double low, double high)
{
    const std::optional<double> number = optionalIn(value, low, high);
    return number ? std::optional(qRound(*number)) : std::nullopt;
}

// at(): a missing or short column gives undefined values, read as absent.
std::optional<DailySample> dayOf(const QJsonValue &date,
    const std::array<QJsonArray, ColumnCount> &columns, qsizetype i, const WallClock &wallClock)
{
    DailySample day;
    day.date = date.isString() ? QDate::fromString(date.toString(), Qt::ISODate) : QDate();
    const QJsonValue high = columns[TemperatureMax].at(i);
    const QJsonValue low = columns[TemperatureMin].at(i);
    if (!day.date.isValid() || !inRange(high, -100, 70) || !inRange(low, -100, 70))
        return std::nullopt;
    day.temperatureMax = high.toDouble();
    day.temperatureMin = low.toDouble();
    day.weatherCode = wholeIn(columns[Code].at(i), 0, 99);
    // Lying within 0 to 99 is not enough: a code without a known condition is cleared, and the day
    // is kept.
    if (day.weatherCode && !conditionForWmoCode(*day.weatherCode))
        day.weatherCode.reset();
    day.precipitation = optionalIn(columns[PrecipitationSum].at(i), 0, 10000);
    day.precipitationChance = wholeIn(columns[PrecipitationChance].at(i), 0, 100);
    day.windSpeed = optionalIn(columns[WindMax].at(i), 0, 150);
    day.windDirection = wholeIn(columns[WindDirection].at(i), 0, 360);
    // A sunrise that is missing or malformed parses to an invalid time, which the wall clock hands
    // through unchanged.
    day.sunrise = wallClock(parseWallTime(columns[Sunrise].at(i)));
    day.sunset = wallClock(parseWallTime(columns[Sunset].at(i)));
    return day;
}

// The `daily` block, at most MAX_DAYS days: a day without a usable date or
// both temperatures is left out, any other value missing or out of range is
// left absent. No block: no days.
std::vector<DailySample> dailyOf(const QJsonObject &daily, const WallClock &wallClock)
{
    const QJsonArray dates = daily.value(QStringLiteral("time")).toArray();
    std::array<QJsonArray, ColumnCount> columns;
    for (size_t column = 0; column < columns.size(); ++column)
        columns[column] = daily.value(kDailyNames[column]).toArray();
    std::vector<DailySample> days;
    for (qsizetype i = 0; i < std::min(dates.size(), OpenMeteoParser::MAX_DAYS); ++i) {
        std::optional<DailySample> day = dayOf(dates.at(i), columns, i, wallClock);
        // Dates must rise strictly: a duplicate or a step back is dropped and the earlier entry
        // stays. The index runs on regardless, so later days still meet their own values.
        if (day && (days.empty() || days.back().date < day->date))
            days.push_back(std::move(*day));
    }
    return days;
}

// One sample from the values at one moment; nullopt when any but the
// precipitation's is unusable.
std::optional<WeatherSample> sampleOf(const WallClock &wallClock, const QJsonValue &time,
    const QJsonValue &temperature, const QJsonValue &humidity, const QJsonValue &isDay,
    const QJsonValue &code, const QJsonValue &pressure, const QJsonValue &wind,
    const QJsonValue &precipitation, const QJsonValue &chance = {})
{
    WeatherSample sample;
    sample.time = wallClock(parseWallTime(time));
    if (!sample.time.isValid() || !inRange(temperature, -100, 70) || !inRange(humidity, 0, 100)
        || !inRange(isDay, 0, 1) || !inRange(code, 0, 99) || !inRange(pressure, 300, 1200)
        || !inRange(wind, 0, 150))
        return std::nullopt;
    sample.temperature = temperature.toDouble();
    sample.humidity = humidity.toDouble();
    sample.isDay = isDay.toInt(-1) == 1;
    sample.weatherCode = code.toInt(-1);
    sample.pressure = pressure.toDouble();
    sample.windSpeed = wind.toDouble();
    sample.precipitation = optionalIn(precipitation, 0, 1000);
    // Optional like the amount above. The current block is read without a chance, which therefore
    // stays absent there.
    if (const auto percent = optionalIn(chance, 0, 100))
        sample.precipitationChance = qRound(*percent);
    // The range check lets fractions through: an is_day of 0.5 passes it, but toInt(-1) gives -1
    // for it and the sample is refused here. The code must also have a known condition.
    if (isDay.toInt(-1) < 0 || !conditionForWmoCode(sample.weatherCode))
        return std::nullopt;
    return sample;
}

// A usable zone name wins, since it knows the clock changes. Otherwise the offset makes a fixed
// zone without any. When neither serves, the result is an invalid zone and `error` is set.
QTimeZone zoneOf(const QJsonObject &root, QString *error)
{
    const QTimeZone named = zoneNamed(root.value(QStringLiteral("timezone")).toString().toUtf8());
    if (named.isValid())
        return named;
    const QJsonValue offset = root.value(QStringLiteral("utc_offset_seconds"));
    if (!offset.isDouble()) {
        *error = QStringLiteral("no usable timezone or utc_offset_seconds");
        return {};
    }
    if (!inRange(offset, -kMaxOffsetSecs, kMaxOffsetSecs)) {
        *error = QStringLiteral("utc_offset_seconds %1 is beyond 14 hours from UTC")
                     .arg(offset.toDouble());
        return {};
    }
    return QTimeZone(offset.toInt());
}

} // namespace

std::optional<Forecast> OpenMeteoParser::parse(const QByteArray &json, QString *error)
{
    // Checked before parsing, so an oversized answer costs no parsing work.
    if (json.size() > MAX_BYTES) {
        *error = QStringLiteral("answer larger than %1 bytes").arg(MAX_BYTES);
        return std::nullopt;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // Valid JSON with an array at the top parses without an error, hence the message of its own.
    if (!document.isObject()) {
        *error = parseError.error == QJsonParseError::NoError ? QStringLiteral("not a JSON object")
                                                              : parseError.errorString();
        return std::nullopt;
    }
    const QJsonObject root = document.object();
    Forecast forecast;
    forecast.latitude = root.value(QStringLiteral("latitude")).toDouble();
    forecast.longitude = root.value(QStringLiteral("longitude")).toDouble();
    forecast.zone = zoneOf(root, error);
    // zoneOf() has already set `error`.
    if (!forecast.zone.isValid())
        return std::nullopt;

    const WallClock wallClock(forecast.zone, root.value(QStringLiteral("utc_offset_seconds")));
    const QJsonObject current = root.value(QStringLiteral("current")).toObject();
    // An unusable current block is no failure: `current` stays empty and the hourly series is
    // still read.
    forecast.current = sampleOf(wallClock, current.value(kTime), current.value(kTemperature),
        current.value(kHumidity), current.value(kIsDay), current.value(kWeatherCode),
        current.value(kPressure), current.value(kWindSpeed), current.value(kPrecipitation));

    const QJsonObject hourly = root.value(QStringLiteral("hourly")).toObject();
    const QJsonArray times = hourly.value(kTime).toArray();
    std::array<QJsonArray, 8> columns;
    // The order fixes the column numbers passed to sampleOf() below, and the optional names must
    // come last, from kOptionalFrom on.
    const std::array names {kTemperature, kHumidity, kIsDay, kWeatherCode, kPressure, kWindSpeed,
        kPrecipitation, kPrecipitationChance};
    constexpr size_t kOptionalFrom = 6; // answers without precipitation are still read
    for (size_t i = 0; i < names.size(); ++i) {
        columns[i] = hourly.value(names[i]).toArray();
        if (i >= kOptionalFrom && !hourly.contains(names[i]))
            continue;
        // Values are matched to times by index, so a column of another length could put values at
        // the wrong hour. An optional column may be absent, but once present it must fit as well.
        if (columns[i].size() != times.size()) {
            *error = QStringLiteral("hourly %1 missing or of the wrong length").arg(names[i]);
            return std::nullopt;
        }
    }
    // This also catches an answer with no hourly block, where times and columns are all empty and
    // the lengths agree.
    if (times.isEmpty() || times.size() > MAX_HOURS) {
        *error = QStringLiteral("hourly series empty or longer than %1 hours").arg(MAX_HOURS);
        return std::nullopt;
    }
    // at(): an absent column is empty, and gives undefined values.
    for (qsizetype i = 0; i < times.size(); ++i) {
        const auto sample = sampleOf(wallClock, times.at(i), columns[0].at(i), columns[1].at(i),
            columns[2].at(i), columns[3].at(i), columns[4].at(i), columns[5].at(i),
            columns[6].at(i), columns[7].at(i));
        // One bad hour leaves a gap in the series instead of failing the answer.
        if (!sample)
            continue;
        // When a clock goes back from +2 to +1 at 01:00 UTC, hours written as 02:00 and 03:00 at
        // +7200 both become 02:00. The first goes into `hourly`, the second into
        // `hoursLivedAgain`. If the first was unusable, the second takes its place in `hourly`. A
        // time before the last one kept is dropped.
        if (forecast.hourly.empty() || forecast.hourly.back().time < sample->time)
            forecast.hourly.push_back(*sample);
        else if (forecast.hourly.back().time == sample->time)
            forecast.hoursLivedAgain.push_back(*sample);
    }
    // Daily values cannot fail the answer: without a usable block the list is empty.
    forecast.daily = dailyOf(root.value(QStringLiteral("daily")).toObject(), wallClock);
    return forecast;
}

} // namespace service
