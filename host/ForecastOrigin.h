#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace host {

// Where and when the forecast in the tray comes from, read from the summary
// payload's items after the first three: source, place, fetch time (ISO 8601,
// UTC), stale mark and the current period's chance of precipitation. A
// payload from a service that does not say so leaves the fields empty.
struct ForecastOrigin {
    // Demonstration data from recordings, not the weather.
    bool recorded = false;
    QString place;
    // Invalid when the payload names no readable time.
    QDateTime fetched;
    // Older than the service keeps data fresh: the upstream is failing.
    bool stale = false;
    std::optional<int> precipitationChance;

    static ForecastOrigin fromItems(const QStringList &items);

    // The tray's second line: "Москва, 14:05", "Москва, данные от 11:40" or
    // "Демонстрационные данные", then ", осадки 80%" for a likely fall; the
    // time is local, with the date when it is not today's. Empty when the
    // payload says nothing of the kind.
    QString line(const QDateTime &now) const;
};

} // namespace host
