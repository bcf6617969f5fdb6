/*
 * Reads catalogue tables row by row and hands each matching row to a callback as a record. Nothing
 * is collected here: a record is built, passed on and forgotten. The walks move the table's own
 * cursor, so a callback must not move the same table.
 */
#include "settings/LocationCatalog.h"

#include "settings/TLbCsv.h"

namespace settings::LocationCatalog {

void walkCountries(TLbCsv &countries, const std::function<void(const TCountry &)> &visit)
{
    for (countries.First(); !countries.Eof(); countries.Next()) {
        const int id = countries.Fields(0).AsInteger();
        const QString name = countries.Fields(1).AsString();
        visit(TCountry{id, name, countries.Fields(2).AsInteger() == 1});
    }
}

void walkRegions(TLbCsv &regions, const TCountry &country,
                 const std::function<void(const TRegion &)> &visit)
{
    for (regions.First(); !regions.Eof(); regions.Next()) {
        // The loop header still calls Next after a continue, so a skipped row does not stall the
        // walk.
        if (regions.Fields(1).AsInteger() != country.Id)
            continue;
        visit(TRegion{regions.Fields(0).AsInteger(), country.Id, regions.Fields(2).AsString()});
    }
}

void walkCities(TLbCsv &cities, const TCountry &country, const std::optional<TRegion> &region,
                const std::function<void(const TCity &)> &visit)
{
    for (cities.First(); !cities.Eof(); cities.Next()) {
        if (cities.Fields(2).AsInteger() != country.Id)
            continue;
        const int regionId = cities.Fields(1).AsInteger();
        // Without a region the country test alone decides; with region 5, a row of region 7 is
        // passed over.
        if (region && regionId != region->Id)
            continue;
        visit(TCity{cities.Fields(0).AsInteger(), regionId, country.Id,
                    cities.Fields(3).AsString()});
    }
}

} // namespace settings::LocationCatalog
