#include "settings/CataloguePlaces.h"

#include "settings/CatalogueLocator.h"
#include "settings/CsvDialect.h"
#include "settings/IntegerText.h"
#include "settings/TLbCsv.h"

#include <QHash>

#include <algorithm>

namespace settings::CataloguePlaces {

namespace {

std::optional<int> integerAt(TLbCsv &table, int column)
{
    return parseInteger(table.Fields(column).AsString());
}

void openReadOnly(TLbCsv &table, const CatalogueLocator &locator, const char *file)
{
    table.SetReadOnly(true);
    table.SetTableName(locator.locate(QStringLiteral("data/") + QLatin1String(file)));
    table.Open();
}

struct Region {
    int countryId;
    QString name;
};

// Ids to names; of rows with the same id the first counts, as the dialog's lists select it.
QHash<int, QString> countryNames(TLbCsv &countries)
{
    QHash<int, QString> names;
    for (countries.First(); !countries.Eof(); countries.Next()) {
        if (const auto id = integerAt(countries, 0); id && !names.contains(*id))
            names.insert(*id, countries.Fields(1).AsString());
    }
    return names;
}

QMultiHash<int, Region> regionsById(TLbCsv &regions)
{
    QMultiHash<int, Region> found;
    for (regions.First(); !regions.Eof(); regions.Next()) {
        const auto id = integerAt(regions, 0);
        const auto countryId = integerAt(regions, 1);
        if (id && countryId)
            found.insert(*id, Region {*countryId, regions.Fields(2).AsString()});
    }
    return found;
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
    TLbCsv countryTable, regionTable, cityTable;
    openReadOnly(countryTable, locator, "countries.csv");
    openReadOnly(regionTable, locator, "districts.csv");
    openReadOnly(cityTable, locator, "cities.csv");
    const QHash<int, QString> countries = countryNames(countryTable);
    const QMultiHash<int, Region> regions = regionsById(regionTable);

    QHash<int, Place> found;
    // The cities file is large: a line is parsed only when its leading id is
    // wanted, or is not a plain number to tell by.
    const QList<QByteArray> &lines = cityTable.Lines();
    for (qsizetype line = 1; line < lines.size() && found.size() < cities.size(); ++line) {
        const QByteArray &text = lines.at(line);
        bool plain = false;
        const int leadingId = text.left(text.indexOf(',')).toInt(&plain);
        if (plain && !cities.contains(leadingId))
            continue;
        const QStringList values = csv::recordValues(text);
        const auto id = parseInteger(values.value(0));
        const auto regionId = parseInteger(values.value(1));
        const auto countryId = parseInteger(values.value(2));
        if (!id || !cities.contains(*id) || found.contains(*id) || !regionId || !countryId
            || !countries.contains(*countryId))
            continue;
        Place place {
            {*id, *regionId, *countryId, values.value(3)}, -1, {}, countries.value(*countryId)};
        for (auto region = regions.constFind(*regionId);
             region != regions.cend() && region.key() == *regionId; ++region) {
            if (region->countryId == *countryId) {
                place.regionId = *regionId;
                place.regionName = region->name;
                break;
            }
        }
        found.insert(*id, place);
    }
    QList<Place> places;
    for (const int city : cities) {
        if (found.contains(city))
            places << found.value(city);
    }
    return places;
}

QStringList names(const QList<Place> &places)
{
    constexpr int kMostDetail = 2;
    QStringList result;
    for (const Place &place : places) {
        int detail = 0;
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
    if (zone.isEmpty() || cities.FieldCount() <= kPopulation)
        return std::nullopt;
    std::optional<TCity> largest;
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
