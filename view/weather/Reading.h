#pragma once

#include "view/weather/Period.h"

#include <QString>

#include <optional>

namespace weather {

// What a period's values may be: a number outside the physical bounds of its
// kind (a temperature beyond ±100 °C, a wind beyond 150 m/s, a humidity
// beyond 100 %, a pressure outside 500–1100 hPa, a direction outside 0–360°,
// NaN, infinity) is damage,
// not weather, and is shown as missing.
struct Reading {
    // Stands in a text for a value that is not a plausible reading.
    static const QString MISSING;

    // The value of `name` as received; MISSING for a number beyond the bounds
    // of its kind. Text that is no number at all stays as it is.
    static QString shown(const Period &period, const QString &name);
    // The temperature as formatTemp writes it; MISSING for a number beyond
    // its bounds. Text that is not a number still reads as 0.
    static QString temperature(const Period &period);
    // The number `name` holds when it is a plausible reading of its kind;
    // nullopt when absent, not a number, or beyond the bounds.
    static std::optional<double> number(const Period &period, const QString &name);
};

} // namespace weather
