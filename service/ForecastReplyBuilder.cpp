/*
 * Builds a reply in one pass: the moment becomes the place's wall clock, a sample is chosen for
 * "now", repeated hours are merged, and the following day parts are summarised from the merged
 * hours. Wall-clock times are all labelled Qt::UTC, so they compare and add without daylight
 * saving jumps; mixing in a real UTC time would shift the result. One period that cannot be made
 * gives up the whole reply.
 */
#include "service/ForecastReplyBuilder.h"

#include "service/DayPart.h"
#include "service/PeriodSummary.h"
#include "service/Precipitation.h"

#include <QTime>

#include <algorithm>

namespace service {
namespace {

QDateTime hourStartOf(const QDateTime &wallNow)
{
    return QDateTime(wallNow.date(), QTime(wallNow.time().hour(), 0), Qt::UTC);
}

// The hour the clock turned back to is one hour of the wall clock here,
// holding the precipitation of both passes, so that none is lost from its
// part of the day.
std::vector<WeatherSample> oneHourEachTime(const Forecast &forecast)
{
    std::vector<WeatherSample> hourly = forecast.hourly;
    for (const WeatherSample &again : forecast.hoursLivedAgain) {
        const auto first = std::find_if(hourly.begin(), hourly.end(),
            [&](const WeatherSample &hour) { return hour.time == again.time; });
        // A repeated hour whose first pass is not in the series has nothing to be added to and is
        // skipped.
        if (first == hourly.end())
            continue;
        // The amounts add up, 0.4 and 0.6 giving 1.0, while of two chances the larger stands, 30
        // and 50 giving 50. A value stays absent only when both passes lack it.
        if (again.precipitation)
            first->precipitation = first->precipitation.value_or(0) + *again.precipitation;
        if (again.precipitationChance)
            first->precipitationChance
                = std::max(first->precipitationChance.value_or(0), *again.precipitationChance);
    }
    return hourly;
}

} // namespace

// Seconds are dropped: 12:34:56 UTC in a zone two hours ahead becomes 14:34.
QDateTime ForecastReplyBuilder::wallClock(const Forecast &forecast, const QDateTime &now)
{
    const QDateTime there = now.toTimeZone(forecast.zone);
    return QDateTime(there.date(), QTime(there.time().hour(), there.time().minute()), Qt::UTC);
}

std::optional<WeatherSample> ForecastReplyBuilder::currentSample(
    const Forecast &forecast, const QDateTime &wallNow)
{
    if (forecast.current) {
        // Positive once the block's time has passed. For a block of 14:00, 13:45 (-900) and 14:59
        // (3540) are accepted, 15:00 (3600) is not.
        const qint64 age = forecast.current->time.secsTo(wallNow);
        if (age >= -CURRENT_EARLY_SECS && age < CURRENT_VALID_SECS)
            return forecast.current;
    }
    const QDateTime hourStart = hourStartOf(wallNow);
    for (const WeatherSample &sample : forecast.hourly) {
        if (sample.time == hourStart)
            return sample;
    }
    return std::nullopt;
}

std::optional<ForecastReply> ForecastReplyBuilder::build(
    const Forecast &forecast, const QDateTime &now, const QString &version, const QString &cityName)
{
    const QDateTime wallNow = wallClock(forecast, now);
    std::optional<WeatherSample> current = currentSample(forecast, wallNow);
    if (!current)
        return std::nullopt;
    // "Now" has the chance of the hour it falls in, and what falls now.
    const std::vector<WeatherSample> hourly = oneHourEachTime(forecast);
    const QDateTime hourStart = hourStartOf(wallNow);
    current->precipitationChance
        = precipitationBetween(hourStart, hourStart.addSecs(3600), hourly).chance;

    ForecastReply reply;
    reply.version = version;
    reply.cityName = cityName;
    std::optional<ReplyPeriod> period = ReplyPeriod::fromSample(*current);
    if (!period)
        return std::nullopt;
    reply.periods.push_back(*period);
    for (const DayPartSpan &span : followingDayParts(wallNow)) {
        const std::optional<WeatherSample> summary = summariseDayPart(span, hourly);
        // `period` is reused: the assignment inside the condition both converts the summary and
        // tests it.
        if (!summary || !(period = ReplyPeriod::fromSample(*summary)))
            return std::nullopt;
        reply.periods.push_back(*period);
    }
    return reply;
}

} // namespace service
