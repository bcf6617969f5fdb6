/*
 * Builds a list of cities in memory and searches it by typed text. read joins the three tables
 * into labelled entries through addCity, then attaches further names through addName, so a city
 * must be in before its names. addName keeps each name in two forms, folded and by sound, and find
 * puts the query through the same functions before match compares it with every entry.
 * m_entryOfCity maps a city id to a position in m_entries, which stays right because entries are
 * only appended.
 */
#include "settings/CitySearchIndex.h"

#include "settings/IntegerText.h"
#include "settings/SearchText.h"
#include "settings/TLbCsv.h"

#include <algorithm>

namespace settings {
namespace {

std::optional<int> integerAt(TLbCsv &table, int column)
{
    return parseInteger(table.Fields(column).AsString());
}

struct Region {
    int countryId;
    QString name;
};

// Different names can fold to the same text; keeping it once spares match repeated comparisons.
void addOnce(QStringList &list, const QString &text)
{
    if (!text.isEmpty() && !list.contains(text))
        list << text;
}

} // namespace

void CitySearchIndex::read(TLbCsv &countries, TLbCsv &regions, TLbCsv &cities, TLbCsv *names)
{
    // Countries and regions are gathered before the cities, whose labels need them and whose
    // acceptance depends on the country being known.
    QHash<int, QString> countryNames;
    for (countries.First(); !countries.Eof(); countries.Next()) {
        if (const auto id = integerAt(countries, 0))
            countryNames.insert(*id, countries.Fields(1).AsString());
    }
    QHash<int, Region> regionsById;
    for (regions.First(); !regions.Eof(); regions.Next()) {
        const auto id = integerAt(regions, 0);
        const auto countryId = integerAt(regions, 1);
        if (id && countryId)
            regionsById.insert(*id, Region {*countryId, regions.Fields(2).AsString()});
    }
    const bool hasPopulation = cities.FieldCount() > 7;
    for (cities.First(); !cities.Eof(); cities.Next()) {
        const auto id = integerAt(cities, 0);
        const auto regionId = integerAt(cities, 1);
        const auto countryId = integerAt(cities, 2);
        if (!id || !regionId || !countryId || !countryNames.contains(*countryId))
            continue;
        const TCity city {*id, *regionId, *countryId, cities.Fields(3).AsString()};
        QString label = city.Name;
        // A region whose row names another country is left out, so the label is then just the city
        // and the country.
        const auto region = regionsById.constFind(city.RegionId);
        if (region != regionsById.cend() && region->countryId == city.CountryId)
            label += QStringLiteral(", ") + region->name;
        label += QStringLiteral(", ") + countryNames.value(city.CountryId);
        // Without an eighth column, or with text that is no number, the population counts as 0 and
        // the city sorts after the populated ones.
        const qint64 population = hasPopulation ? cities.Fields(7).AsString().toLongLong() : 0;
        addCity(city, label, population);
    }
    if (!names)
        return;
    for (names->First(); !names->Eof(); names->Next()) {
        if (const auto id = integerAt(*names, 0))
            addName(*id, names->Fields(1).AsString());
    }
}

void CitySearchIndex::addCity(const TCity &city, const QString &label, qint64 population)
{
    // Taken before push_back, so size() is the index the new entry is about to get.
    m_entryOfCity.insert(city.Id, static_cast<int>(m_entries.size()));
    m_entries.push_back(Entry {city, label, population, {}, {}});
    addName(city.Id, city.Name);
}

void CitySearchIndex::addName(int cityId, const QString &name)
{
    const auto found = m_entryOfCity.constFind(cityId);
    if (found == m_entryOfCity.cend())
        return;
    Entry &entry = m_entries[static_cast<size_t>(*found)];
    const QString folded = SearchText::fold(name);
    addOnce(entry.names, folded);
    addOnce(entry.sounds, SearchText::soundKey(folded));
}

CitySearchIndex::Match CitySearchIndex::match(
    const Entry &entry, const QString &folded, const QString &sound)
{
    // Every string starts with the empty one and contains it, so without the isEmpty test a sound
    // key cleared by find would match every entry that has a key.
    const auto anyStartsWith = [](const QStringList &keys, const QString &part) {
        return !part.isEmpty() && std::any_of(keys.cbegin(), keys.cend(), [&](const QString &key) {
            return key.startsWith(part);
        });
    };
    const auto anyContains = [](const QStringList &keys, const QString &part) {
        return !part.isEmpty() && std::any_of(keys.cbegin(), keys.cend(), [&](const QString &key) {
            return key.contains(part);
        });
    };
    // Both forms are tried as a prefix before either is tried further in, so an entry that fits
    // both ways lands in the better group.
    if (anyStartsWith(entry.names, folded) || anyStartsWith(entry.sounds, sound))
        return Match::Prefix;
    if (anyContains(entry.names, folded) || anyContains(entry.sounds, sound))
        return Match::Inside;
    return Match::None;
}

QList<CityMatch> CitySearchIndex::find(const QString &query, int limit) const
{
    const QString folded = SearchText::fold(query);
    if (SearchText::letterCount(folded) < kMinimumLetters)
        return {};
    // A sound key shorter than that ("zzz" gives "z") would match nearly every name.
    QString sound = SearchText::soundKey(folded);
    if (sound.size() < kMinimumLetters)
        sound.clear();
    // The pointers stay valid because this const method adds nothing to m_entries.
    std::vector<const Entry *> prefix;
    std::vector<const Entry *> inside;
    for (const Entry &entry : m_entries) {
        switch (match(entry, folded, sound)) {
        case Match::Prefix:
            prefix.push_back(&entry);
            break;
        case Match::Inside:
            inside.push_back(&entry);
            break;
        case Match::None:
            break;
        }
    }
    const auto larger = [](const Entry *a, const Entry *b) {
        return a->population != b->population ? a->population > b->population : a->label < b->label;
    };
    QList<CityMatch> found;
    for (std::vector<const Entry *> *group : {&prefix, &inside}) {
        // The second group gets only the room the first left: with limit 30 and 25 prefix matches,
        // at most 5 inside matches follow. partial_sort orders just the ones returned, not the
        // whole group. limit must not be negative.
        const auto wanted = std::min<qsizetype>(std::ssize(*group), limit - found.size());
        std::partial_sort(group->begin(), group->begin() + wanted, group->end(), larger);
        for (qsizetype i = 0; i < wanted; ++i)
            found << CityMatch {
                (*group)[static_cast<size_t>(i)]->city, (*group)[static_cast<size_t>(i)]->label};
    }
    return found;
}

} // namespace settings
