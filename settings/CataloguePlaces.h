#pragma once

#include "settings/TCity.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace settings {

class CatalogueLocator;
class TLbCsv;

// A catalogue city with the country and region the settings dialog selects
// for it.
struct Place {
    TCity city;
    // The city's region when the country lists it, -1 otherwise.
    int regionId = -1;
    QString regionName;
    QString countryName;
};

namespace CataloguePlaces {

// The places of `cities` that the catalogue holds, in that order; a city it
// no longer holds, or whose country it lacks, is left out. A file that
// cannot be read raises its error.
QList<Place> find(const CatalogueLocator &locator, const QList<int> &cities);

// Each place's name as the search shows it: the city's name, "Город, Страна"
// where names repeat among `places`, and "Город, Область, Страна" where that
// repeats too.
QStringList names(const QList<Place> &places);

// The most populous city of a time zone such as "Asia/Novosibirsk" (cities
// file columns 6 and 7); none without those columns or a city of the zone.
std::optional<TCity> largestInZone(TLbCsv &cities, const QString &zone);

} // namespace CataloguePlaces

} // namespace settings
