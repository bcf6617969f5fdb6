#pragma once

#include <QMetaType>
#include <QString>

namespace settings {

// One row of the countries file.
struct TCountry {
    int Id = -1;
    QString Name;
    // Exactly 1 in the file: the cities are listed only under a chosen region.
    bool RegionRequired = false;
};

} // namespace settings

Q_DECLARE_METATYPE(settings::TCountry)
