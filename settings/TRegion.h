#pragma once

#include <QMetaType>
#include <QString>

namespace settings {

// One row of the districts file: a region of one country.
struct TRegion {
    int Id = -1;
    int CountryId = -1;
    QString Name;
};

} // namespace settings

Q_DECLARE_METATYPE(settings::TRegion)
