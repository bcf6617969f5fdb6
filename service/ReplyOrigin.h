#pragma once

#include <QDateTime>
#include <QXmlStreamWriter>

namespace service {

// The root attributes every reply of weather data carries: `source` ("live"
// or "recorded"), `fetched` (ISO 8601 UTC, when valid) and `stale="1"` only
// when stale.
void writeOriginAttributes(
    QXmlStreamWriter &writer, bool recorded, const QDateTime &fetched, bool stale);

} // namespace service
