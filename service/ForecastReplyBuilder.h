#pragma once

#include "service/Forecast.h"
#include "service/ForecastReply.h"

#include <QDateTime>

#include <optional>

namespace service {

// Turns a source's forecast into the five periods of a reply, at the moment
// `now`, in the city's own time: the current conditions, then the four parts
// of the day that follow the present one. nullopt when the forecast does not
// cover them (never fills a gap with made-up weather).
class ForecastReplyBuilder {
public:
    // The source's current block stands for "now" from a quarter of an hour
    // before its time to an hour after it; otherwise the forecast hour
    // holding "now" does.
    static constexpr qint64 CURRENT_EARLY_SECS = 15 * 60;
    static constexpr qint64 CURRENT_VALID_SECS = 3600;

    static std::optional<ForecastReply> build(const Forecast &forecast, const QDateTime &now,
        const QString &version, const QString &cityName);

    // `now` as a wall-clock time of the forecast's place, held as Qt::UTC.
    static QDateTime wallClock(const Forecast &forecast, const QDateTime &now);
    // The sample that describes the weather at `wallNow`, if any.
    static std::optional<WeatherSample> currentSample(
        const Forecast &forecast, const QDateTime &wallNow);
};

} // namespace service
