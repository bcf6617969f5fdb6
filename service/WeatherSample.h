#pragma once

#include <QDateTime>

#include <optional>

namespace service {

// The weather at one moment of a city. `time` is the city's wall-clock time,
// held with Qt::UTC only so that no time zone of this machine shifts it.
struct WeatherSample {
    QDateTime time;
    double temperature = 0; // °C
    double humidity = 0; // per cent
    double pressure = 0; // hPa at the surface
    double windSpeed = 0; // m/s
    int weatherCode = 0; // WMO code
    bool isDay = true;
    // Of the hour before `time` (an hour of the source), or of the span a
    // summary covers; absent when the source gave none.
    std::optional<double> precipitation; // mm
    std::optional<int> precipitationChance; // per cent
};

} // namespace service
