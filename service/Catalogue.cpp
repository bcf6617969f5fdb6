/*
 * Loads the city table into memory and looks cities up by id. load() checks that the file opens
 * and is not too large, passes the whole text to fromCsv() and logs what that skipped; fromCsv()
 * has CityRowReader turn records into cities and keeps those without a problem. A bad row costs
 * only itself, and load() fails over rows only when no city is left.
 */
#include "service/Catalogue.h"

#include "service/CityRow.h"
#include "service/CsvRecords.h"
#include "service/Logging.h"

#include <QFile>

namespace service {

std::optional<Catalogue> Catalogue::load(const QString &citiesPath, QString *error)
{
    QFile file(citiesPath);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read the catalogue %1: %2")
                     .arg(citiesPath, file.errorString());
        return std::nullopt;
    }
    if (file.size() > MAX_FILE_BYTES) {
        *error = QStringLiteral("the catalogue %1 is larger than %2 MB")
                     .arg(citiesPath)
                     .arg(MAX_FILE_BYTES >> 20);
        return std::nullopt;
    }
    QStringList problems;
    Catalogue catalogue = fromCsv(file.readAll(), &problems);
    // Logs at most 20 problems: with 25, twenty lines appear and then the total, 25.
    for (qsizetype i = 0; i < problems.size() && i < 20; ++i)
        qCWarning(lcService).noquote() << citiesPath << problems[i];
    if (problems.size() > 20)
        qCWarning(lcService).noquote() << citiesPath << problems.size() << "rows skipped in all";
    if (catalogue.m_cities.empty()) {
        *error = QStringLiteral("the catalogue %1 holds no usable city").arg(citiesPath);
        return std::nullopt;
    }
    return catalogue;
}

Catalogue Catalogue::fromCsv(const QByteArray &text, QStringList *problems)
{
    Catalogue catalogue;
    CsvRecords records(text);
    QList<QByteArray> fields;
    records.next(&fields); // header
    CityRowReader reader;
    while (records.next(&fields)) {
        if (fields.size() == 1 && fields.front().trimmed().isEmpty())
            continue;
        QString problem;
        std::optional<City> city = reader.read(fields, &problem);
        if (city && catalogue.m_cities.count(city->id))
            problem = QStringLiteral("repeats id %1").arg(city->id);
        // read() must set problem whenever it gives no city, since the code below dereferences
        // city once problem is empty.
        if (!problem.isEmpty()) {
            problems->append(QStringLiteral("line %1: %2").arg(records.line()).arg(problem));
            continue;
        }
        const qint64 id = city->id;
        catalogue.m_cities.emplace(id, std::move(*city));
    }
    return catalogue;
}

const City *Catalogue::find(qint64 id) const
{
    const auto found = m_cities.find(id);
    // The pointer leads into the map, so it must not outlive the catalogue.
    return found == m_cities.end() ? nullptr : &found->second;
}

} // namespace service
