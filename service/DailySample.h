#pragma once

#include <QDate>
#include <QDateTime>

#include <optional>

namespace service {

// The source's summary of one day of a city, in the city's own time. Each
// value but the temperatures is absent when the source gave none.
struct DailySample {
    QDate date;
    double temperatureMax = 0; // °C
    double temperatureMin = 0; // °C
    std::optional<int> weatherCode; // WMO code, one the program has a picture for
    std::optional<double> precipitation; // mm over the day
    std::optional<int> precipitationChance; // per cent, the day's highest
    std::optional<double> windSpeed; // m/s, the day's highest
    std::optional<int> windDirection; // degrees, the dominant one
    QDateTime sunrise; // wall-clock time as WeatherSample's; invalid when none
    QDateTime sunset;
};

} // namespace service
