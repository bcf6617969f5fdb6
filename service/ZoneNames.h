#pragma once

#include <QByteArray>
#include <QTimeZone>

namespace service {

// The zone of an IANA name such as "Europe/Moscow"; an invalid zone for an
// unknown name or one that could reach outside the zone database as a path.
QTimeZone zoneNamed(const QByteArray &ianaName);

} // namespace service
