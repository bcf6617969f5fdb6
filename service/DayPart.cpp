/*
 * Maps hours to parts of the day and lists the spans that come next. DayPart values serve as
 * indexes into both tables, so their order and the hour limits must change together.
 */
#include "service/DayPart.h"

namespace service {
namespace {

constexpr std::array kStartHours {0, 4, 10, 20};
constexpr std::array kParts {DayPart::Night, DayPart::Morning, DayPart::Day, DayPart::Evening};

QDateTime atHour(const QDate &date, int hour)
{
    // UTC only carries the wall-clock time, so no hour is skipped or repeated.
    return QDateTime(date, QTime(hour, 0), Qt::UTC);
}

} // namespace

DayPart dayPartOfHour(int hour)
{
    if (hour <= 3)
        return DayPart::Night;
    if (hour <= 9)
        return DayPart::Morning;
    if (hour < 20)
        return DayPart::Day;
    return DayPart::Evening;
}

std::array<DayPartSpan, 4> followingDayParts(const QDateTime &wallNow)
{
    const int currentIndex = static_cast<int>(dayPartOfHour(wallNow.time().hour()));
    std::array<DayPartSpan, 4> spans;
    for (int i = 0; i < 4; ++i) {
        // Runs from 1 to 7, and index / 4 counts midnights passed: at 21:00 the first index is 4,
        // tomorrow's night.
        const int index = currentIndex + 1 + i;
        const QDate date = wallNow.date().addDays(index / 4);
        const int next = index + 1;
        spans[i] = {kParts[index % 4], atHour(date, kStartHours[index % 4]),
            atHour(wallNow.date().addDays(next / 4), kStartHours[next % 4])};
    }
    return spans;
}

} // namespace service
