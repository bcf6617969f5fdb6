/*
 * Turns hourly and daily forecast periods into the data of an hour chart. HourSeries::of first
 * indexes daylight by date, then makes one entry per hourly period in the given order, and last
 * places the current time on that axis. turns reads the finished series and picks the hours where
 * the temperature changes direction.
 */
#include "host/week/HourSeries.h"

#include "host/week/WeekReply.h"
#include "view/weather/Reading.h"

#include <QHash>

#include <algorithm>

namespace host {
namespace {

using weather::Period;

constexpr double kHourSeconds = 3600;

// Each listed day's daylight, by date.
QHash<QDate, std::pair<QDateTime, QDateTime>> daylight(const QList<Period> &days)
{
    QHash<QDate, std::pair<QDateTime, QDateTime>> light;
    for (const Period &day : days) {
        const QDate date = WeekReply::dateOf(day);
        const QDateTime rise = WeekReply::wallClock(day.attribute(QStringLiteral("sunrise")));
        const QDateTime set = WeekReply::wallClock(day.attribute(QStringLiteral("sunset")));
        // A day with an unreadable or reversed time is left out, and its hours then get no night
        // parts at all.
        if (date.isValid() && rise.isValid() && set.isValid() && rise <= set)
            light.insert(date, {rise, set});
    }
    return light;
}

// The parts of the hour from `start` outside [rise, set).
QList<std::pair<double, double>> nightWithin(
    const QDateTime &start, const std::pair<QDateTime, QDateTime> &light)
{
    // Both ends become fractions of this hour. For 06:00 with sunrise at 06:30 and sunset at
    // 18:00, rise is 0.5 and set is clamped to 1, so only 0 to 0.5 is night.
    const double rise = std::clamp(start.secsTo(light.first) / kHourSeconds, 0.0, 1.0);
    const double set = std::clamp(start.secsTo(light.second) / kHourSeconds, 0.0, 1.0);
    QList<std::pair<double, double>> night;
    if (rise > 0)
        night.append({0.0, rise});
    if (set < 1)
        night.append({std::max(set, rise), 1.0});
    return night;
}

} // namespace

HourSeries HourSeries::of(
    const QList<Period> &hours, const QList<Period> &days, const QDateTime &now)
{
    using weather::Reading;
    const auto light = daylight(days);
    HourSeries series;
    for (const Period &hour : hours) {
        ChartHour chart;
        chart.time = WeekReply::timeOf(hour);
        chart.temperature = Reading::number(hour, QStringLiteral("temp"));
        chart.precipitation = Reading::number(hour, QStringLiteral("precip"));
        chart.chance = Reading::number(hour, QStringLiteral("precip_chance"));
        if (chart.time.isValid() && light.contains(chart.time.date()))
            chart.night = nightWithin(chart.time, light.value(chart.time.date()));
        series.hours.append(chart);
    }
    // The position counts hours from the first entry: 10:00 first and 12:30 now give 2.5. Outside
    // the series `now` is not set.
    if (!series.hours.isEmpty() && series.hours.first().time.isValid() && now.isValid()) {
        const double offset = series.hours.first().time.secsTo(now) / kHourSeconds;
        if (offset >= 0 && offset < series.hours.size())
            series.now = offset;
    }
    return series;
}

QList<int> HourSeries::turns(int spacing) const
{
    QList<int> known;
    for (int i = 0; i < hours.size(); ++i) {
        if (hours.at(i).temperature)
            known.append(i);
    }
    // Takes a position in `known`, not in `hours`; the dereference relies on `known` listing only
    // hours that have a temperature.
    const auto temperature = [&](int k) { return *hours.at(known.at(k)).temperature; };
    // Runs of equal temperatures: a plateau turns as one point, at its middle.
    QList<std::pair<int, int>> runs;
    for (int k = 0; k < known.size(); ++k) {
        if (runs.isEmpty() || temperature(k) != temperature(runs.last().first))
            runs.append({k, k});
        else
            runs.last().second = k;
    }
    QList<int> turns;
    for (int r = 0; r < runs.size(); ++r) {
        const auto [first, last] = runs.at(r);
        const double here = temperature(first);
        // The product is positive when both neighbouring runs are colder or both warmer. For 3, 5,
        // 5, 2 the middle run gives 2 * 3 = 6, a peak. The end runs are tested first, which keeps
        // r - 1 and r + 1 in range.
        const bool turning = r == 0 || r == runs.size() - 1
            || (here - temperature(runs.at(r - 1).first))
                    * (here - temperature(runs.at(r + 1).first))
                > 0;
        const int hour = known.at(r == 0 ? first
                : r == runs.size() - 1   ? last
                                         : (first + last) / 2);
        // Earlier turns win: with a spacing of 3, candidates at hours 0, 2 and 4 leave 0 and 4.
        if (turning && (turns.isEmpty() || hour - turns.last() >= spacing))
            turns.append(hour);
    }
    return turns;
}

} // namespace host
