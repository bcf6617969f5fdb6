#pragma once

#include "service/ReplyPeriod.h"

#include <QString>

#include <vector>

namespace service {

// What the forecast endpoint answers: the newest program version offered, the
// city's name, the current conditions and the four following parts of the day.
struct ForecastReply {
    QString version;
    QString cityName;
    std::vector<ReplyPeriod> periods;
};

} // namespace service
