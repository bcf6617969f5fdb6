#pragma once

#include <QDateTime>

#include <array>

namespace service {

// The four parts of the day as the program names them: night 00:00-03:59,
// morning 04:00-09:59, day 10:00-19:59, evening 20:00-23:59.
enum class DayPart { Night, Morning, Day, Evening };

// One part of one day in a city's wall-clock time: [start, end).
struct DayPartSpan {
    DayPart part;
    QDateTime start;
    QDateTime end;
};

DayPart dayPartOfHour(int hour);

// The four parts that follow the one holding `wallNow`, in order.
std::array<DayPartSpan, 4> followingDayParts(const QDateTime &wallNow);

} // namespace service
