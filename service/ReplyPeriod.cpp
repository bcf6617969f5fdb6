/*
 * Converts one weather sample to the units and roundings of a reply, or to nothing when its
 * weather code has no condition.
 */
#include "service/ReplyPeriod.h"

#include "service/WmoCondition.h"

#include <cmath>

namespace service {
namespace {

constexpr double kMmHgPerHpa = 0.750062;

// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
int whole(double value)
{
    return static_cast<int>(std::lround(value));
}

} // namespace

std::optional<ReplyPeriod> ReplyPeriod::fromSample(const WeatherSample &sample)
{
    const std::optional<Condition> condition = conditionForWmoCode(sample.weatherCode);
    if (!condition)
        return std::nullopt;
    // The values follow the struct's field order. A pressure of 1013.25 becomes 760, and 0.26 mm
    // becomes 0.3.
    return ReplyPeriod {condition->icon(sample.isDay), whole(sample.temperature),
        condition->description, sample.time, whole(sample.windSpeed), whole(sample.humidity),
        whole(sample.pressure * kMmHgPerHpa), sample.precipitationChance,
        sample.precipitation ? std::optional(std::round(*sample.precipitation * 10) / 10)
                             : std::nullopt};
}

} // namespace service
