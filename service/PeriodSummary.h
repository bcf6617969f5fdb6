#pragma once

#include "service/DayPart.h"
#include "service/WeatherSample.h"

#include <optional>
#include <vector>

namespace service {

// Sums up the hours of one part of the day as one sample dated at its start:
// - temperature: the lowest of the night, the highest of the day, the mean
//   of the morning and of the evening (what people ask of each part);
// - weather: the most severe WMO code of its hours (the source ranks its
//   codes by severity, and its own daily summary picks the same way), shown
//   by day or by night as most of the hours are (a tie counts as day);
// - humidity, pressure and wind: the means;
// - precipitation: the highest hourly chance and the sum of the part's hours.
// nullopt when the source gave fewer than half of the part's hours.
std::optional<WeatherSample> summariseDayPart(
    const DayPartSpan &span, const std::vector<WeatherSample> &hourly);

} // namespace service
