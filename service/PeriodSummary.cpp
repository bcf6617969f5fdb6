/*
 * Picks the hourly samples that fall in the span, refuses when too few are there, and folds the
 * others into one sample in a single pass. Precipitation is left to precipitationBetween(),
 * because its hours are counted over a window shifted by one.
 */
#include "service/PeriodSummary.h"

#include "service/Precipitation.h"

#include <algorithm>

namespace service {

std::optional<WeatherSample> summariseDayPart(
    const DayPartSpan &span, const std::vector<WeatherSample> &hourly)
{
    std::vector<const WeatherSample *> hours;
    for (const WeatherSample &sample : hourly) {
        if (sample.time >= span.start && sample.time < span.end)
            hours.push_back(&sample);
    }
    const qint64 expectedHours = span.start.secsTo(span.end) / 3600;
    // Of six expected hours three are enough (6 < 6 is false), two are not. The empty test also
    // protects front() and the divisions below when the span is shorter than an hour.
    if (hours.empty() || static_cast<qint64>(hours.size()) * 2 < expectedHours)
        return std::nullopt;

    WeatherSample summary;
    summary.time = span.start;
    // Starts from a real hour: from the default 0, the highest of a day that stays at -5 or below
    // would come out as 0.
    summary.temperature = hours.front()->temperature;
    summary.weatherCode = hours.front()->weatherCode;
    int dayHours = 0;
    double temperatureSum = 0;
    for (const WeatherSample *hour : hours) {
        temperatureSum += hour->temperature;
        if (span.part == DayPart::Night)
            summary.temperature = std::min(summary.temperature, hour->temperature);
        if (span.part == DayPart::Day)
            summary.temperature = std::max(summary.temperature, hour->temperature);
        summary.weatherCode = std::max(summary.weatherCode, hour->weatherCode);
        summary.humidity += hour->humidity;
        summary.pressure += hour->pressure;
        summary.windSpeed += hour->windSpeed;
        dayHours += hour->isDay ? 1 : 0;
    }
    const double count = static_cast<double>(hours.size());
    // Replaces the first hour's temperature, which the loop leaves untouched for these two parts.
    if (span.part == DayPart::Morning || span.part == DayPart::Evening)
        summary.temperature = temperatureSum / count;
    summary.humidity /= count;
    summary.pressure /= count;
    summary.windSpeed /= count;
    summary.isDay = dayHours * 2 >= static_cast<int>(hours.size());
    const Precipitation precipitation = precipitationBetween(span.start, span.end, hourly);
    summary.precipitation = precipitation.amount;
    summary.precipitationChance = precipitation.chance;
    return summary;
}

} // namespace service
