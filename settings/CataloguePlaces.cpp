/*
 * Turns city ids into places ready to show, and picks the most populous city of a time zone. find
 * filters the cities file first, since its rows tell which region and country ids to look up in
 * the other two files, and then joins the three by id. names takes a list such as find returns and
 * lengthens a label only while it repeats there. largestInZone works apart from these on a table
 * the caller passes in, and moves that table's cursor.
 */
#include "settings/CataloguePlaces.h"

#include "settings/CatalogueLocator.h"
#include "settings/CatalogueRows.h"
#include "settings/CsvDialect.h"
#include "settings/IntegerText.h"
#include "settings/TLbCsv.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace settings::CataloguePlaces {

namespace {

std::optional<int> integerAt(TLbCsv &table, int column)
{
    return parseInteger(table.Fields(column).AsString());
}

struct Region {
    int countryId;
    QString name;
};

// The rows of catalogue file `file` that may have one of `ids` as their id.
QList<QStringList> rowsWithIds(
    const CatalogueLocator &locator, const char *file, const QSet<int> &ids)
{
    // The match is coarse: a row whose id is not plain digits, such as a quoted one, comes back
    // whatever its number, so callers parse the id again.
    return CatalogueRows::withIds(
        TLbCsv::readFile(locator.locate(QStringLiteral("data/") + QLatin1String(file))), ids);
}

QString label(const Place &place, int detail)
{
    QString text = place.city.Name;
    if (detail > 1 && place.regionId >= 0)
        text += QStringLiteral(", ") + place.regionName;
    if (detail > 0)
        text += QStringLiteral(", ") + place.countryName;
    return text;
}

} // namespace

QList<Place> find(const CatalogueLocator &locator, const QList<int> &cities)
{
    if (cities.isEmpty())
        return {};
    // Only the listed cities' lines are parsed, then only their regions and countries.
    QList<TCity> candidates;
    QSet<int> regionIds, countryIds;
    const QSet<int> wanted(cities.cbegin(), cities.cend());
    for (const QStringList &values : rowsWithIds(locator, "cities.csv", wanted)) {
        // value() gives an empty string for a missing column, which parseInteger refuses, so a row
        // with fewer than three values drops out below.
        const auto id = parseInteger(values.value(0));
        const auto regionId = parseInteger(values.value(1));
        const auto countryId = parseInteger(values.value(2));
        if (!id || !wanted.contains(*id) || !regionId || !countryId)
            continue;
        candidates << TCity {*id, *regionId, *countryId, values.value(3)};
        regionIds << *regionId;
        countryIds << *countryId;
    }
    // Of rows with the same id the first counts, as the dialog's lists select it.
    QHash<int, QString> countries;
    for (const QStringList &values : rowsWithIds(locator, "countries.csv", countryIds)) {
        if (const auto id = parseInteger(values.value(0)); id && !countries.contains(*id))
            countries.insert(*id, values.value(1));
    }
    QMultiHash<int, Region> regions;
    for (const QStringList &values : rowsWithIds(locator, "districts.csv", regionIds)) {
        const auto id = parseInteger(values.value(0));
        const auto countryId = parseInteger(values.value(1));
        if (id && countryId)
            regions.insert(*id, Region {*countryId, values.value(2)});
    }

    QList<Place> places;
    for (int id : cities) {
        // The first row of the id whose country the catalogue holds.
        const auto city = std::find_if(candidates.cbegin(), candidates.cend(),
            [&](const TCity &c) { return c.Id == id && countries.contains(c.CountryId); });
        if (city == candidates.cend())
            continue;
        Place place {*city, -1, {}, countries.value(city->CountryId)};
        // A region id may have several rows, which QMultiHash keeps next to each other; one of the
        // city's own country is taken. With none, regionId stays -1 and label leaves the region
        // out.
        for (auto region = regions.constFind(city->RegionId);
             region != regions.cend() && region.key() == city->RegionId; ++region) {
            if (region->countryId == city->CountryId) {
                place.regionId = city->RegionId;
                place.regionName = region->name;
                break;
            }
        }
        places << place;
    }
    return places;
}

QStringList names(const QList<Place> &places)
{
    constexpr int kMostDetail = 2;
    QStringList result;
    for (const Place &place : places) {
        int detail = 0;
        // Captures detail by reference, so each turn of the loop compares longer labels. The count
        // includes the place itself, hence "> 1". Two cities X in country C, regions P and Q, tie
        // as "X" and as "X, C" and end as "X, P, C" and "X, Q, C"; a tie at the last level stays.
        const auto sameLabel
            = [&](const Place &other) { return label(other, detail) == label(place, detail); };
        while (detail < kMostDetail && std::count_if(places.cbegin(), places.cend(), sameLabel) > 1)
            ++detail;
        result << label(place, detail);
    }
    return result;
}

std::optional<TCity> largestInZone(TLbCsv &cities, const QString &zone)
{
    constexpr int kZone = 6;
    constexpr int kPopulation = 7;
    // An empty zone would otherwise match rows whose zone field is empty.
    if (zone.isEmpty() || cities.FieldCount() <= kPopulation)
        return std::nullopt;
    std::optional<TCity> largest;
    // Starts below zero so that a city with population 0, which is also what unreadable text
    // yields, can still be chosen. Only a greater number replaces it: of 500, 900 and 900 the
    // second row wins.
    qint64 largestPopulation = -1;
    for (cities.First(); !cities.Eof(); cities.Next()) {
        if (cities.Fields(kZone).AsString() != zone)
            continue;
        const qint64 population = cities.Fields(kPopulation).AsString().toLongLong();
        const auto id = integerAt(cities, 0);
        const auto regionId = integerAt(cities, 1);
        const auto countryId = integerAt(cities, 2);
        if (!id || !regionId || !countryId || population <= largestPopulation)
            continue;
        largest = TCity {*id, *regionId, *countryId, cities.Fields(3).AsString()};
        largestPopulation = population;
    }
    return largest;
}

} // namespace settings::CataloguePlaces
