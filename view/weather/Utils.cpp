/*
 * Turns the period dates of a reply into local date-times, and date-times and temperatures into
 * Russian display text. parseDate splits the text, normalises the parts by carrying, and leaves
 * the clock-change gap to localTime. The functions keep no state; "today" comes from the clock
 * passed in. An invalid date-time from parseDate can go straight into the day-time and weekday
 * functions, which check for it.
 */
#include "view/weather/Utils.h"

#include "platform/Clock.h"
#include "view/LogAdapter.h"

#include <QStringList>
#include <QTimeZone>

#include <array>
#include <optional>

namespace weather {
namespace {

constexpr qint64 kSecondsPerDay = 24 * 60 * 60;

// Three decimal integers joined by `separator`; further pieces are ignored.
std::optional<std::array<qint64, 3>> threeNumbers(const QString &text, QChar separator)
{
    const QStringList pieces = text.split(separator);
    if (pieces.size() < 3)
        return std::nullopt;
    std::array<qint64, 3> numbers{};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        // Each piece must fit an int but is kept as qint64, so hour * 3600 in parseDate cannot
        // overflow.
        numbers[i] = pieces[i].toInt(&ok, 10);
        if (!ok)
            return std::nullopt;
    }
    return numbers;
}

// Rounds down where C++ division rounds toward zero: -60 by 86400 gives -1, not 0. The remainder
// is then never negative for a positive b.
qint64 floorDiv(qint64 a, qint64 b)
{
    return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

// The local time, or, for a time that a clock change skips (the hour a spring
// forward jumps over), the first moment after the gap.
QDateTime localTime(QDate day, QTime time)
{
    const QDateTime local(day, time, Qt::LocalTime);
    if (local.isValid() || !day.isValid())
        return local;
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const QDateTime wall(day, time, Qt::UTC); // the wall-clock reading, as plain numbers
    // The wall reading is compared as if it were UTC, so a day on either side makes up for the
    // zone's offset.
    for (const auto &change : zone.transitions(wall.addDays(-1), wall.addDays(1))) {
        // The readings the clock skips: from the old offset's to the new one's.
        const QDateTime skippedFrom = change.atUtc.addSecs(zone.offsetFromUtc(change.atUtc.addSecs(-1)));
        // In Berlin a change at 01:00 UTC skips 02:00 to 03:00, which holds 02:30. When clocks go
        // back, the end lies before the start and nothing matches.
        const QDateTime skippedTo = change.atUtc.addSecs(change.offsetFromUtc);
        if (skippedFrom <= wall && wall < skippedTo)
            return change.atUtc.toLocalTime();
    }
    return local;
}

} // namespace

QDateTime Utils::parseDate(const QString &text)
{
    const QStringList halves = text.split(QLatin1Char('T'));
    if (halves.size() < 2)
        return {};
    const auto date = threeNumbers(halves[0], QLatin1Char('-'));
    const auto time = threeNumbers(halves[1], QLatin1Char(':'));
    if (!date || !time)
        return {};
    const auto [year, month, day] = *date;
    const auto [hour, minute, second] = *time;
    const qint64 seconds = hour * 3600 + minute * 60 + second;
    // 25:00:00 is 90000 s: one extra day and 01:00. A minute of -1 at hour 0 is -60 s: the day
    // before at 23:59.
    const qint64 extraDays = floorDiv(seconds, kSecondsPerDay);
    // Months are added while the day is still the 1st, so addMonths has no day to shorten:
    // 2013-02-30 is 1 February plus 29 days, 2 March. QDate has no year 0, so that year gives an
    // invalid result.
    const QDate calendarDay = QDate(static_cast<int>(year), 1, 1)
                                      .addMonths(static_cast<int>(month - 1))
                                      .addDays(day - 1 + extraDays);
    const QTime clockTime
            = QTime(0, 0).addSecs(static_cast<int>(seconds - extraDays * kSecondsPerDay));
    return localTime(calendarDay, clockTime);
}

int Utils::getDayTime(const QDateTime &date)
{
    // Checked first, since an invalid time has the hour -1 and would pass as NIGHT below.
    if (!date.isValid())
        return NO_DAY_TIME;
    const int hour = date.toLocalTime().time().hour();
    if (hour <= 3)
        return NIGHT;
    if (hour <= 9)
        return MORNING;
    if (hour < 20)
        return DAY;
    return EVENING;
}

QString Utils::getStrDayTime(const QDateTime &date)
{
    switch (getDayTime(date)) {
    case DAY:
        return QStringLiteral("день");
    case EVENING:
        return QStringLiteral("вечер");
    case NIGHT:
        return QStringLiteral("ночь");
    case MORNING:
        return QStringLiteral("утро");
    default:
        return {};
    }
}

QString Utils::getDayOfWeek(const QDateTime &date, const platform::Clock &clock)
{
    if (!date.isValid())
        return {};
    const QDate day = date.toLocalTime().date();
    if (day == clock.now().toLocalTime().date())
        return QStringLiteral("сегодня");
    // QDate counts Monday as 1 to Sunday as 7; the remainder turns 7 into 0 and leaves the others.
    return getNameOfWeekday(day.dayOfWeek() % 7);
}

QString Utils::getNameOfWeekday(int day)
{
    static const std::array<QString, 7> names{
            QStringLiteral("воскресенье"), QStringLiteral("понедельник"), QStringLiteral("вторник"),
            QStringLiteral("среда"),       QStringLiteral("четверг"),     QStringLiteral("пятница"),
            QStringLiteral("суббота")};
    if (day < 0 || day >= static_cast<int>(names.size())) {
        LogAdapter::debug(QStringLiteral("Error: wrong day of week"));
        return {};
    }
    return names[static_cast<std::size_t>(day)];
}

QString Utils::formatTemp(int temperature)
{
    // Only a plus has to be added; QString::number writes the minus itself.
    return (temperature > 0 ? QStringLiteral("+") : QString()) + QString::number(temperature)
            + QChar(0x00B0);
}

QString Utils::timeFormat(const QDateTime &date)
{
    return date.toLocalTime().time().toString(QStringLiteral("HH:mm"));
}

} // namespace weather
