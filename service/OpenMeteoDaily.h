#pragma once

#include "service/DailySample.h"
#include "service/OpenMeteoValues.h"

#include <QJsonObject>

#include <vector>

namespace service {

// Reads the `daily` block of an Open-Meteo answer (weather_code,
// temperature_2m_max and _min, precipitation_sum,
// precipitation_probability_max, wind_speed_10m_max,
// wind_direction_10m_dominant, sunrise, sunset), at most MAX_DAYS days. A day
// without a usable date or both temperatures is left out; any other value
// missing or out of range is left absent. No block: no days.
class OpenMeteoDaily {
public:
    static constexpr qsizetype MAX_DAYS = 16;

    static std::vector<DailySample> parse(const QJsonObject &daily, const WallClock &wallClock);
};

} // namespace service
