#pragma once

#include "service/WeatherSample.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace service {

// One period of the forecast reply, in the units and roundings it is shown in.
struct ReplyPeriod {
    QString icon;
    int temperature = 0; // whole degrees
    QString description;
    QDateTime time; // the city's wall-clock time
    int windSpeed = 0; // whole m/s
    int humidity = 0; // per cent
    int pressure = 0; // mm Hg
    std::optional<int> precipitationChance; // per cent
    std::optional<double> precipitation; // mm, to a tenth

    // nullopt for a WMO code the program has no picture for.
    static std::optional<ReplyPeriod> fromSample(const WeatherSample &sample);
};

} // namespace service
