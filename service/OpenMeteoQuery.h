#pragma once

#include "service/City.h"

#include <QByteArray>

namespace service {

// The query of one forecast call to Open-Meteo for a city: its coordinates,
// the current and hourly fields the replies need (precipitation and, hourly,
// its probability too), wind in m/s, times in the
// place's own zone, and three days so that a forecast kept for a few hours
// still covers the parts of the day ahead.
QByteArray openMeteoQuery(const City &city);

} // namespace service
