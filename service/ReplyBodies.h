#pragma once

#include "service/City.h"
#include "service/ForecastCache.h"

#include <QByteArray>
#include <QDateTime>

#include <optional>

namespace service {

// The XML replies written from a city's kept forecast at `now` (UTC), marked
// with where and when its data came from; nullopt when the forecast does not
// cover them.

// The popup's forecast: now and the four parts of the day ahead.
std::optional<QByteArray> forecastBody(const QString &offeredVersion, const City &city,
    const ForecastCache::Hit &hit, const QDateTime &now);
// The week: the days from today and the hours from the present one.
std::optional<QByteArray> weekBody(
    const City &city, const ForecastCache::Hit &hit, const QDateTime &now);

} // namespace service
