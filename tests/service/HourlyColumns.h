#pragma once

#include <QJsonArray>
#include <QJsonObject>

namespace servicetest {

// The `hourly` block of an Open-Meteo answer, filled hour by hour by a test.
struct HourlyColumns {
    QJsonArray times, temperature, humidity, isDay, code, pressure, wind, mm, percent;

    QJsonObject toJson() const
    {
        return {{QStringLiteral("time"), times}, {QStringLiteral("temperature_2m"), temperature},
            {QStringLiteral("relative_humidity_2m"), humidity}, {QStringLiteral("is_day"), isDay},
            {QStringLiteral("weather_code"), code}, {QStringLiteral("surface_pressure"), pressure},
            {QStringLiteral("wind_speed_10m"), wind}, {QStringLiteral("precipitation"), mm},
            {QStringLiteral("precipitation_probability"), percent}};
    }
};

} // namespace servicetest
