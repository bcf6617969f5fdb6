#pragma once

#include "view/weather/Period.h"

#include <QDateTime>
#include <QList>

#include <optional>
#include <utility>

namespace host {

// One hour of the chart, its numbers judged: nullopt where the reply has no
// plausible value.
struct ChartHour {
    QDateTime time;
    std::optional<double> temperature;
    std::optional<double> precipitation;
    std::optional<double> chance;
    // Night within the hour, as parts of it from its start: [from, to) pairs.
    QList<std::pair<double, double>> night;
};

// The hours as the chart draws them, night taken from their days' sunrise
// and sunset; an hour whose day is not listed has no night.
struct HourSeries {
    QList<ChartHour> hours;
    // Where the reply's `now` falls, in hours from the first hour's start;
    // nullopt when it falls outside them.
    std::optional<double> now;
    // The hours, from the first, where the temperature turns (and the first
    // and last with a temperature), no two closer than `spacing` hours.
    QList<int> turns(int spacing) const;

    static HourSeries of(const QList<weather::Period> &hours, const QList<weather::Period> &days,
        const QDateTime &now);
};

} // namespace host
