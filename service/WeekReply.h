#pragma once

#include "service/DailySample.h"
#include "service/WeatherSample.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace service {

// What the week endpoint answers: a city's days from today and its hours
// from the present one, in the city's own time; and what the data are, as
// the forecast reply says it.
struct WeekReply {
    QString cityName;
    QDateTime now; // the city's wall-clock time, to the minute
    std::vector<DailySample> days;
    std::vector<WeatherSample> hours;
    bool recorded = false; // demonstration data, not today's weather
    QDateTime fetched; // UTC; invalid: not said
    bool stale = false; // older than the time to live: the source is failing
};

} // namespace service
