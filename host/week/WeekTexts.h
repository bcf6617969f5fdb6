#pragma once

#include "view/weather/Period.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace host {

class WeekReply;

// The week window's texts. A number that is absent or beyond the physical
// bounds of its kind is written as "—"; negative numbers take the minus sign.
namespace WeekTexts {

// "суббота, 20 декабря"
QString weekdayAndDate(const QDate &date);
// "−8", "+3", "0", rounded to whole degrees.
QString degrees(std::optional<double> celsius);
// "1,4", "2": tenths only where there are any.
QString amount(std::optional<double> value);
// "60 %"
QString percent(std::optional<double> value);
// "ЮЗ" for 225°; empty without a direction.
QString compassPoint(std::optional<double> degrees);
// How a screen reader reads a day: "суббота, 20 декабря: снег, от −8 до −3°,
// осадки 60 %, 2 мм, ветер 5 м/с". Empty for a day without a readable date.
QString dayLine(const weather::Period &day);
// The chart's text: the temperature range of the hours and when
// precipitation is expected, told relative to the reply's `today`.
QString hoursSummary(const QList<weather::Period> &hours, const QDate &today);
// The source and time of the data, or "Демонстрационные данные".
QString origin(const WeekReply &reply, const QDateTime &now);

} // namespace WeekTexts

} // namespace host
