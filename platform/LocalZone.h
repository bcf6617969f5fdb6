#pragma once

#include <QString>

namespace platform {

// The user's time zone as a zone name ("Asia/Novosibirsk"): from TZ, else
// from the zone file /etc/localtime links to; empty when neither names one.
QString localZoneName();

// The zone name in a TZ value or a path into a zone folder: ":Asia/Omsk",
// "/usr/share/zoneinfo/Asia/Omsk" and "Asia/Omsk" all give "Asia/Omsk"; a
// rule such as "UTC-7" gives itself, which names no catalogue zone.
QString zoneNameOf(const QString &text);

} // namespace platform
