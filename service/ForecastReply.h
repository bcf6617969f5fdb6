#pragma once

#include "service/ReplyPeriod.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace service {

// What the forecast endpoint answers: the newest program version offered, the
// city's name, the current conditions and the four following parts of the day;
// and what the data are: live or recorded, when fetched, whether stale.
struct ForecastReply {
    QString version;
    QString cityName;
    std::vector<ReplyPeriod> periods;
    bool recorded = false; // demonstration data, not today's weather
    QDateTime fetched; // UTC; invalid: not said
    bool stale = false; // older than the time to live: the source is failing
};

} // namespace service
