/*
 * Turns a week reply's numbers and dates into Russian text for the chart, the day rows and the
 * window. Small formatters each handle one kind of value and its absence; dayLine and hoursSummary
 * build whole sentences from them, so what is read aloud matches what is drawn. The functions keep
 * no state, and the current time is passed in where it is needed.
 */
#include "host/week/WeekTexts.h"

#include "host/ForecastOrigin.h"
#include "host/week/WeekReply.h"
#include "view/weather/Reading.h"
#include "view/weather/Utils.h"

#include <algorithm>
#include <cmath>

namespace host::WeekTexts {
namespace {

using weather::Period;
using weather::Reading;

const QChar kMinus(0x2212);

std::optional<double> value(const Period &period, const char *name)
{
    return Reading::number(period, QString::fromLatin1(name));
}

// The sign follows the rounded number: -0.4 gives "0" and not a signed zero, -7.6 gives "−8".
// Halves round away from zero, so 2.5 gives "+3".
QString signedWhole(double number)
{
    const long rounded = std::lround(number);
    const QString digits = QString::number(std::labs(rounded));
    return rounded < 0 ? kMinus + digits : rounded > 0 ? QLatin1Char('+') + digits : digits;
}

// The date must be valid, since its month indexes the table directly. The names are in the
// genitive, as they follow a day number.
QString dayAndMonth(const QDate &date)
{
    static const char *const months[] = {"января", "февраля", "марта", "апреля", "мая", "июня",
        "июля", "августа", "сентября", "октября", "ноября", "декабря"};
    return QString::number(date.day()) + QLatin1Char(' ')
        + QString::fromUtf8(months[date.month() - 1]);
}

} // namespace

QString weekdayAndDate(const QDate &date)
{
    if (!date.isValid())
        return Reading::MISSING;
    // The popup's names, which count from Sunday as 0.
    return weather::Utils::getNameOfWeekday(date.dayOfWeek() % 7) + QStringLiteral(", ")
        + dayAndMonth(date);
}

// Without the degree sign, which the callers add.
QString degrees(std::optional<double> celsius)
{
    return celsius ? signedWhole(*celsius) : Reading::MISSING;
}

QString amount(std::optional<double> value)
{
    if (!value)
        return Reading::MISSING;
    // Rounded before the choice of decimals, so 1.96 becomes 2 and is written "2", not "2,0"; 1.44
    // becomes "1,4".
    const double tenths = std::round(*value * 10) / 10;
    QString text = QString::number(tenths, 'f', std::fmod(tenths, 1.0) == 0 ? 0 : 1);
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

QString percent(std::optional<double> value)
{
    return value ? QString::number(std::lround(*value)) + QStringLiteral(" %") : Reading::MISSING;
}

QString compassPoint(std::optional<double> degrees)
{
    static const char *const points[] = {"С", "СВ", "В", "ЮВ", "Ю", "ЮЗ", "З", "СЗ"};
    if (!degrees)
        return {};
    // Each point covers 45 degrees around its direction: 225 / 45 = 5 is "ЮЗ". 350 rounds to 8,
    // which the remainder brings back to 0, "С". The direction must not be negative, or the index
    // could be too.
    return QString::fromUtf8(points[std::lround(*degrees / 45) % 8]);
}

QString dayLine(const Period &day)
{
    const QDate date = WeekReply::dateOf(day);
    if (!date.isValid())
        return {};
    QString description = day.attribute(QStringLiteral("desc")).simplified();
    if (description.isEmpty())
        description = Reading::MISSING;
    const QString wind = amount(value(day, "wind_speed"));
    return weekdayAndDate(date) + QStringLiteral(": ") + description + QStringLiteral(", от ")
        + degrees(value(day, "temp_min")) + QStringLiteral(" до ") + degrees(value(day, "temp_max"))
        + QStringLiteral("°, осадки ") + percent(value(day, "precip_chance")) + QStringLiteral(", ")
        + amount(value(day, "precip")) + QStringLiteral(" мм, ветер ") + wind
        + QStringLiteral(" м/с");
}

QString hoursSummary(const QList<Period> &hours, const QDate &today)
{
    std::optional<double> lowest, highest, likeliest;
    QDateTime wetFrom;
    // One pass gathers the temperature range over all hours, but the highest chance over wet hours
    // only, so a likely yet dry hour does not raise it.
    for (const Period &hour : hours) {
        if (const auto temperature = value(hour, "temp")) {
            lowest = std::min(lowest.value_or(*temperature), *temperature);
            highest = std::max(highest.value_or(*temperature), *temperature);
        }
        const auto precipitation = value(hour, "precip");
        // The same limit as for the chart's bars, so the words and the picture agree on which
        // hours are wet.
        if (!precipitation || *precipitation < 0.1)
            continue;
        likeliest = std::max(likeliest.value_or(0), value(hour, "precip_chance").value_or(0));
        // Keeps the first wet hour with a readable time; later ones only add to the chance.
        if (!wetFrom.isValid())
            wetFrom = WeekReply::timeOf(hour);
    }
    QString text = QStringLiteral("Ближайшие %1 ч: от %2 до %3°")
                       .arg(QString::number(hours.size()), degrees(lowest), degrees(highest));
    if (!wetFrom.isValid())
        return text + QStringLiteral(", без осадков");
    // With today on the 16th, rain on the 17th is 1 day ahead, "завтра". An unknown today gives
    // -1, which falls through to the written date.
    const qint64 daysAhead = today.isValid() ? today.daysTo(wetFrom.date()) : -1;
    const QString day = daysAhead == 0 ? QStringLiteral("сегодня")
        : daysAhead == 1               ? QStringLiteral("завтра")
                                       : dayAndMonth(wetFrom.date());
    return text
        + QStringLiteral(", осадки %1 с %2, вероятность до %3")
              .arg(day, wetFrom.time().toString(QStringLiteral("HH:mm")), percent(likeliest));
}

QString origin(const WeekReply &reply, const QDateTime &now)
{
    ForecastOrigin origin;
    origin.recorded = reply.recorded();
    origin.fetched = reply.fetched();
    origin.stale = reply.stale();
    // Recorded data gets its line alone, without naming a live source.
    if (origin.recorded)
        return origin.line(now);
    const QString when = origin.line(now);
    return QStringLiteral("Источник: Open-Meteo.com")
        + (when.isEmpty() ? QString() : QStringLiteral(", ") + when);
}

} // namespace host::WeekTexts
