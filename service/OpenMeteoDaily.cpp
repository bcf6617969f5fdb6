/*
 * Turns the column-wise daily block, one array per quantity, into one sample per day. The columns
 * are fetched by name once, then each index picks its value from every column. Times pass through
 * the caller's wall clock, and days come out in strictly rising date order.
 */
#include "service/OpenMeteoDaily.h"

#include "service/WmoCondition.h"

#include <QJsonArray>

#include <array>

namespace service {
namespace {

// Indexes both kNames and the fetched columns, so the order here must match the order of the
// names. ColumnCount stays last, as it sizes the arrays.
enum Column {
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

const std::array<QString, ColumnCount> kNames {QStringLiteral("weather_code"),
    QStringLiteral("temperature_2m_max"), QStringLiteral("temperature_2m_min"),
    QStringLiteral("precipitation_sum"), QStringLiteral("precipitation_probability_max"),
    QStringLiteral("wind_speed_10m_max"), QStringLiteral("wind_direction_10m_dominant"),
    QStringLiteral("sunrise"), QStringLiteral("sunset")};

// The range is tested before rounding: with a limit of 100, 99.6 gives 100 but 100.4 gives
// nothing.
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
    // A code in range but without a known condition is cleared; the day itself stays.
    if (day.weatherCode && !conditionForWmoCode(*day.weatherCode))
        day.weatherCode.reset();
    day.precipitation = optionalIn(columns[PrecipitationSum].at(i), 0, 10000);
    day.precipitationChance = wholeIn(columns[PrecipitationChance].at(i), 0, 100);
    day.windSpeed = optionalIn(columns[WindMax].at(i), 0, 150);
    day.windDirection = wholeIn(columns[WindDirection].at(i), 0, 360);
    day.sunrise = wallClock(parseWallTime(columns[Sunrise].at(i)));
    day.sunset = wallClock(parseWallTime(columns[Sunset].at(i)));
    return day;
}

} // namespace

std::vector<DailySample> OpenMeteoDaily::parse(const QJsonObject &daily, const WallClock &wallClock)
{
    const QJsonArray dates = daily.value(QStringLiteral("time")).toArray();
    std::array<QJsonArray, ColumnCount> columns;
    for (size_t column = 0; column < columns.size(); ++column)
        columns[column] = daily.value(kNames[column]).toArray();
    std::vector<DailySample> days;
    for (qsizetype i = 0; i < std::min(dates.size(), MAX_DAYS); ++i) {
        std::optional<DailySample> day = dayOf(dates.at(i), columns, i, wallClock);
        // A repeated or earlier date is dropped, so the first of two equal days wins. Skipping a
        // day does not shift the others, since `i` keeps counting through the source's columns.
        if (day && (days.empty() || days.back().date < day->date))
            days.push_back(std::move(*day));
    }
    return days;
}

} // namespace service
