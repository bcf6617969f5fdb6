#pragma once

#include "service/City.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace service {

// Turns one row of the cities file into a City, checking every value the
// service relies on. Remembers which zone names this machine knows.
class CityRowReader {
public:
    std::optional<City> read(const QList<QByteArray> &fields, QString *problem);

private:
    bool isKnownZone(const QByteArray &name);

    QHash<QByteArray, bool> m_zones;
};

} // namespace service
