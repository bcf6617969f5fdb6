#pragma once

#include "settings/TCity.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace settings {

class TLbCsv;

// One city found by a search: the record and "Город, Область, Страна" (the
// region left out where the country has none for it).
struct CityMatch {
    TCity city;
    QString label;
};

// Every city of the catalogue under its names, found by what is typed: the
// catalogue's name, the names of the search-names file (the dataset's own name
// and common alternate names), each compared folded and by sound
// (SearchText). Cities whose name begins with the query come first, then those
// that hold it further in; within each, the larger population first.
class CitySearchIndex {
public:
    static constexpr int kMinimumLetters = 2;

    // Reads the three open catalogue tables (countries, districts, cities)
    // whole, and the optional names file (city id, name; one row per name).
    // Rows without integers where the lists need them are passed over, and so
    // are cities of countries the countries file does not hold: the lists
    // could not show them.
    void read(TLbCsv &countries, TLbCsv &regions, TLbCsv &cities, TLbCsv *names);

    void addCity(const TCity &city, const QString &label, qint64 population);
    // Another name for a city already added; unknown ids are ignored.
    void addName(int cityId, const QString &name);

    // At most `limit` matches; none for fewer than two letters.
    QList<CityMatch> find(const QString &query, int limit) const;

    int cityCount() const { return static_cast<int>(m_entries.size()); }

private:
    enum class Match { None, Prefix, Inside };
    struct Entry {
        TCity city;
        QString label;
        qint64 population = 0;
        // Folded names, and their sound keys, each once.
        QStringList names;
        QStringList sounds;
    };

    static Match match(const Entry &entry, const QString &folded, const QString &sound);

    std::vector<Entry> m_entries;
    QHash<int, int> m_entryOfCity;
};

} // namespace settings
