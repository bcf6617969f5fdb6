#pragma once

#include "service/City.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <unordered_map>

namespace service {

// The cities the service knows, read from the catalogue's cities file
// (id, district_id, country_id, name, latitude, longitude, timezone,
// population; a header line first). Rows that cannot be used are skipped and
// reported; the first row of a repeated id wins.
class Catalogue {
public:
    static constexpr qint64 MAX_FILE_BYTES = 256LL << 20;

    // nullopt with `error` set when the file cannot be read or holds no city.
    static std::optional<Catalogue> load(const QString &citiesPath, QString *error);
    // Reads CSV text; each skipped row adds a line to `problems`.
    static Catalogue fromCsv(const QByteArray &text, QStringList *problems);

    const City *find(qint64 id) const;
    qsizetype size() const { return static_cast<qsizetype>(m_cities.size()); }

private:
    std::unordered_map<qint64, City> m_cities;
};

} // namespace service
