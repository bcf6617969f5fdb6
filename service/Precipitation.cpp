/*
 * Folds the hours of a span into their highest chance and their sum in one pass, whatever order
 * they come in.
 */
#include "service/Precipitation.h"

#include <algorithm>

namespace service {

Precipitation precipitationBetween(
    const QDateTime &from, const QDateTime &to, const std::vector<WeatherSample> &hourly)
{
    Precipitation total;
    for (const WeatherSample &hour : hourly) {
        // From 06:00 to 12:00 the samples of 07:00 through 12:00 count; the 06:00 one describes
        // the hour before the span.
        if (hour.time <= from || hour.time > to)
            continue;
        if (hour.precipitationChance)
            total.chance = std::max(total.chance.value_or(0), *hour.precipitationChance);
        if (hour.precipitation)
            total.amount = total.amount.value_or(0) + *hour.precipitation;
    }
    return total;
}

} // namespace service
