#pragma once

#include "service/City.h"

#include <QByteArray>

namespace service {

// The query of one forecast call to Open-Meteo for a city: its coordinates,
// the current and hourly fields the replies need (precipitation and, hourly,
// its probability too), the daily summaries of the week, wind in m/s, times
// in the place's own zone, and seven days: the week, and hours enough that a
// forecast kept for a few hours still covers the parts of the day and the
// two days ahead.
QByteArray openMeteoQuery(const City &city);

} // namespace service
