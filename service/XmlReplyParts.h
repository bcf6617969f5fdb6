#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QXmlStreamWriter>

#include <functional>

namespace service {

// What every XML reply shares.

// A UTF-8 document of one element named `root`, indented, whose attributes
// and content `write` writes.
QByteArray xmlDocument(const QString &root, const std::function<void(QXmlStreamWriter &)> &write);

// The root attributes of a reply of weather data: `source` ("live" or
// "recorded"), `fetched` (ISO 8601 UTC, when valid) and `stale="1"` only when
// stale.
void writeOriginAttributes(
    QXmlStreamWriter &writer, bool recorded, const QDateTime &fetched, bool stale);

} // namespace service
