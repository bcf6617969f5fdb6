#include "service/WeekReplyBuilder.h"

#include "service/ForecastReplyBuilder.h"

#include <algorithm>

namespace service {
namespace {

// The hour of the forecast that holds `now` (the next one when the source has
// none there); where the wall clock shows the present hour twice, the one
// being lived.
std::vector<WeatherSample>::const_iterator hourHolding(
    const Forecast &forecast, const QDateTime &now)
{
    const QDateTime wallNow = ForecastReplyBuilder::wallClock(forecast, now);
    const QDateTime hourStart(wallNow.date(), QTime(wallNow.time().hour(), 0), Qt::UTC);
    auto hour = std::find_if(forecast.hourly.cbegin(), forecast.hourly.cend(),
        [&](const WeatherSample &sample) { return sample.time >= hourStart; });
    const QDateTime hourAgo = ForecastReplyBuilder::wallClock(forecast, now.addSecs(-3600));
    const bool livedAgain
        = hourAgo.date() == wallNow.date() && hourAgo.time().hour() == wallNow.time().hour();
    if (livedAgain && hour != forecast.hourly.cend() && std::next(hour) != forecast.hourly.cend()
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
    const auto first = hourHolding(forecast, now);
    const auto count = std::min<std::ptrdiff_t>(HOURS, forecast.hourly.cend() - first);
    reply.hours.assign(first, first + count);
    if (reply.days.empty() && reply.hours.empty())
        return std::nullopt;
    return reply;
}

} // namespace service
