#pragma once

#include "service/Forecast.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace service {

// Reads a forecast answer of Open-Meteo (JSON, local times without zone,
// `utc_offset_seconds`, `timezone`, a `current` block and `hourly` arrays of
// temperature_2m, relative_humidity_2m, is_day, weather_code, surface_pressure
// and wind_speed_10m; precipitation and precipitation_probability when given).
// Times are made the place's own clock's, past a change to or from daylight
// saving time too; of an hour the clock turned back to, the second pass is
// kept apart (Forecast::hoursLivedAgain). Hours with a missing, out-of-range
// or unknown value are left out (only the precipitation may be missing); a
// `daily` block (weather_code, temperature_2m_max and _min,
// precipitation_sum, precipitation_probability_max, wind_speed_10m_max,
// wind_direction_10m_dominant, sunrise, sunset), when given, is read day by
// day: a day without its date or temperatures is left out, another value
// missing or out of range is left absent. A document of another shape is
// refused with a reason.
class OpenMeteoParser {
public:
    static constexpr qsizetype MAX_BYTES = 1 << 20;
    static constexpr qsizetype MAX_HOURS = 24 * 16;
    static constexpr qsizetype MAX_DAYS = 16;

    static std::optional<Forecast> parse(const QByteArray &json, QString *error);
};

} // namespace service
