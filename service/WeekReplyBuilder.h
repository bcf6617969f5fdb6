#pragma once

#include "service/Forecast.h"
#include "service/WeekReply.h"

#include <optional>

namespace service {

// Picks a city's week out of its forecast at the moment `now`: at most DAYS
// days from the city's today and HOURS hours from the one holding `now` (an
// hour the clock turned back to counts twice, as lived). nullopt when the
// forecast has neither left.
class WeekReplyBuilder {
public:
    static constexpr size_t DAYS = 7;
    static constexpr size_t HOURS = 48;

    static std::optional<WeekReply> build(
        const Forecast &forecast, const QDateTime &now, const QString &cityName);
};

} // namespace service
