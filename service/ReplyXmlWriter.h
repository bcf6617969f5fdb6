#pragma once

#include "service/ForecastReply.h"

#include <QByteArray>

namespace service {

// The forecast reply as a UTF-8 XML document: a root element with `ver` and
// `city`, then one element per period with icon, temp, desc, date,
// wind_speed, humidity and pressure.
QByteArray writeReplyXml(const ForecastReply &reply);

} // namespace service
