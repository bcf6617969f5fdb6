#pragma once

#include <QMetaType>
#include <QString>

namespace settings {

// One row of the cities file. `Id` is also the forecast service's city id.
struct TCity {
    int Id = -1;
    int RegionId = -1;
    int CountryId = -1;
    QString Name;
};

} // namespace settings

Q_DECLARE_METATYPE(settings::TCity)
