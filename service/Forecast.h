#pragma once

#include "service/DailySample.h"
#include "service/WeatherSample.h"

#include <QTimeZone>

#include <optional>
#include <vector>

namespace service {

// One answer of the weather source for one place, in the place's own time.
struct Forecast {
    double latitude = 0;
    double longitude = 0;
    // The place's zone: its IANA zone when known, otherwise its fixed offset.
    QTimeZone zone;
    std::optional<WeatherSample> current;
    std::vector<WeatherSample> hourly; // ascending time, gaps where the source had none
    // The second pass of an hour the clock turned back to, which `hourly`
    // holds once (the first pass).
    std::vector<WeatherSample> hoursLivedAgain;
    std::vector<DailySample> daily; // ascending dates
    bool recorded = false; // demonstration data from the recordings, not today's weather
};

} // namespace service
