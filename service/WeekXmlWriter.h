#pragma once

#include "service/WeekReply.h"

#include <QByteArray>

namespace service {

// The week reply as a UTF-8 XML document: a root `week` with `city`, the
// origin attributes and `now`; a `day` per day (date, icon, desc, temp_max,
// temp_min, precip_chance, precip, wind_speed, wind_dir, sunrise, sunset)
// and an `hour` per hour (time, icon, desc, temp, precip_chance, precip,
// wind_speed). Times are wall-clock times without offset; an attribute the
// source gave no value for is left out.
QByteArray writeWeekXml(const WeekReply &reply);

} // namespace service
