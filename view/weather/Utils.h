#pragma once

#include <QDateTime>
#include <QString>

namespace platform {
class Clock;
}

namespace weather {

// The texts the panels and the summary show: period dates, parts of the day,
// weekdays, temperatures and clock times, all in local time.
class Utils {
public:
    Utils() = delete;

    // Parts of the day.
    static constexpr int DAY = 0;
    static constexpr int EVENING = 1;
    static constexpr int NIGHT = 2;
    static constexpr int MORNING = 3;
    // getDayTime of a date-time that is not valid: no part of the day.
    static constexpr int NO_DAY_TIME = -1;

    // "2013-01-05T00:00:00" as local time. Out-of-range parts carry over into
    // the next larger unit (day 32 of January is 1 February). A time that a
    // clock change skips reads as the first moment after the gap (02:30 on a
    // spring-forward night in Berlin is 03:00). Text that does
    // not have this form (no "T", fewer than three numbers on either side, a
    // piece that is not a decimal integer) gives an invalid date-time.
    static QDateTime parseDate(const QString &text);
    // NIGHT 00:00-03:59, MORNING 04:00-09:59, DAY 10:00-19:59, EVENING 20:00-23:59.
    static int getDayTime(const QDateTime &date);
    // "ночь", "утро", "день", "вечер"; empty for an invalid date-time.
    static QString getStrDayTime(const QDateTime &date);
    // "сегодня" on the clock's current local date, else the weekday's name;
    // empty for an invalid date-time.
    static QString getDayOfWeek(const QDateTime &date, const platform::Clock &clock);
    // 0 is Sunday ("воскресенье") ... 6 Saturday; any other number logs
    // "Error: wrong day of week" and gives an empty name.
    static QString getNameOfWeekday(int day);
    // +12°, 0°, -3°.
    static QString formatTemp(int temperature);
    // Local hours and minutes, two digits each: 07:05.
    static QString timeFormat(const QDateTime &date);
};

} // namespace weather
