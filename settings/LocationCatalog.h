#pragma once

#include "settings/TCity.h"
#include "settings/TCountry.h"
#include "settings/TRegion.h"

#include <functional>
#include <optional>

namespace settings {

class TLbCsv;

// The three walks over the open catalogue tables, each from the first record
// to the last in file order: no sorting, no removal of duplicates. Columns
// are taken by position. A value that is not an integer where one is read
// stops the walk with its error; the records visited before it stay visited.
namespace LocationCatalog {

// Countries file: id, name, region flag (exactly 1 requires a region).
void walkCountries(TLbCsv &countries, const std::function<void(const TCountry &)> &visit);

// Districts file: id, country id, name; the rows of `country`.
void walkRegions(TLbCsv &regions, const TCountry &country,
                 const std::function<void(const TRegion &)> &visit);

// Cities file: id, region id, country id, name; the rows of `country`, and of
// `region` when one is given.
void walkCities(TLbCsv &cities, const TCountry &country, const std::optional<TRegion> &region,
                const std::function<void(const TCity &)> &visit);

} // namespace LocationCatalog

} // namespace settings
