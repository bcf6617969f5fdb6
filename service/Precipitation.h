#pragma once

#include "service/WeatherSample.h"

#include <optional>
#include <vector>

namespace service {

// The precipitation over a span of time: the highest hourly chance and the
// sum; each absent when the source gave none for the span.
struct Precipitation {
    std::optional<int> chance; // per cent
    std::optional<double> amount; // mm
};

// Over (from, to]: each hour of the source holds the hour before its time.
Precipitation precipitationBetween(
    const QDateTime &from, const QDateTime &to, const std::vector<WeatherSample> &hourly);

} // namespace service
