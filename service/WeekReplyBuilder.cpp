#include "service/WeekReplyBuilder.h"

#include "service/ForecastReplyBuilder.h"

#include <algorithm>
#include <iterator>

namespace service {
namespace {

// Every hour as lived: the second pass of an hour the clock turned back to
// right after the first.
std::vector<WeatherSample> livedHours(const Forecast &forecast)
{
    std::vector<WeatherSample> hours;
    hours.reserve(forecast.hourly.size() + forecast.hoursLivedAgain.size());
    std::merge(forecast.hourly.cbegin(), forecast.hourly.cend(), forecast.hoursLivedAgain.cbegin(),
        forecast.hoursLivedAgain.cend(), std::back_inserter(hours),
        [](const WeatherSample &a, const WeatherSample &b) { return a.time < b.time; });
    return hours;
}

// The hour of `hours` that holds `now` (the next one when the source has
// none there); where the wall clock shows the present hour twice, the one
// being lived.
std::vector<WeatherSample>::const_iterator hourHolding(
    const std::vector<WeatherSample> &hours, const Forecast &forecast, const QDateTime &now)
{
    const QDateTime wallNow = ForecastReplyBuilder::wallClock(forecast, now);
    const QDateTime hourStart(wallNow.date(), QTime(wallNow.time().hour(), 0), Qt::UTC);
    auto hour = std::find_if(hours.cbegin(), hours.cend(),
        [&](const WeatherSample &sample) { return sample.time >= hourStart; });
    const QDateTime hourAgo = ForecastReplyBuilder::wallClock(forecast, now.addSecs(-3600));
    const bool livedAgain
        = hourAgo.date() == wallNow.date() && hourAgo.time().hour() == wallNow.time().hour();
    if (livedAgain && hour != hours.cend() && std::next(hour) != hours.cend()
        && std::next(hour)->time == hour->time)
        ++hour;
    return hour;
}

} // namespace

std::optional<WeekReply> WeekReplyBuilder::build(
    const Forecast &forecast, const QDateTime &now, const QString &cityName)
{
    WeekReply reply;
    reply.cityName = cityName;
    reply.now = ForecastReplyBuilder::wallClock(forecast, now);
    const QDate today = reply.now.date();
    for (const DailySample &day : forecast.daily) {
        if (day.date >= today && reply.days.size() < DAYS)
            reply.days.push_back(day);
    }
    const std::vector<WeatherSample> hours = livedHours(forecast);
    const auto first = hourHolding(hours, forecast, now);
    const auto count = std::min<std::ptrdiff_t>(HOURS, hours.cend() - first);
    reply.hours.assign(first, first + count);
    if (reply.days.empty() && reply.hours.empty())
        return std::nullopt;
    return reply;
}

} // namespace service
