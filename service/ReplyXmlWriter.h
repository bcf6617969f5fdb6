#pragma once

#include "service/ForecastReply.h"

#include <QByteArray>

namespace service {

// The forecast reply as a UTF-8 XML document: a root element with `ver`,
// `city`, `source` ("live" or "recorded"), `fetched` (ISO 8601 UTC) and
// `stale="1"` only when stale; then one element per period with icon, temp,
// desc, date, wind_speed, humidity and pressure, and precip_chance (%) and
// precip (mm, one decimal) when known.
QByteArray writeReplyXml(const ForecastReply &reply);

} // namespace service
