/*
 * Turns the raw fields of one row into a City or a reason for refusing it. read() parses all the
 * fields first and then tests the results in a fixed order, so a row with several faults reports
 * only the first. Zone answers are kept in the reader, so reusing one reader for many rows saves
 * lookups.
 */
#include "service/CityRow.h"

#include "service/CityId.h"
#include "service/ZoneNames.h"

namespace service {
namespace {

// Counted in UTF-16 code units, on the name as cleaned.
constexpr qsizetype kMaxNameLength = 200;

enum Column { Id, DistrictId, CountryId, Name, Latitude, Longitude, Timezone, Columns };

std::optional<double> coordinate(const QByteArray &text, double limit)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // The limits themselves are allowed: 90 passes as a latitude, 90.1 does not. NaN fails both
    // comparisons and is refused.
    return ok && value >= -limit && value <= limit ? std::optional<double>(value) : std::nullopt;
}

// The name without control characters, which have no place in a reply.
QString cleanName(const QByteArray &text)
{
    QString name = QString::fromUtf8(text).trimmed();
    name.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    return name;
}

} // namespace

std::optional<City> CityRowReader::read(const QList<QByteArray> &fields, QString *problem)
{
    // Must come before the fields are indexed. Longer rows pass, and their extra fields are
    // ignored.
    if (fields.size() < Columns) {
        *problem = QStringLiteral("%1 columns instead of %2").arg(fields.size()).arg(Columns);
        return std::nullopt;
    }
    const std::optional<qint64> id = parseCityId(fields[Id].trimmed());
    const std::optional<double> latitude = coordinate(fields[Latitude], 90);
    const std::optional<double> longitude = coordinate(fields[Longitude], 180);
    const QString name = cleanName(fields[Name]);
    const QByteArray zone = fields[Timezone].trimmed();
    if (!id)
        *problem = QStringLiteral("id is not a city identifier");
    else if (!latitude || !longitude)
        *problem = QStringLiteral("latitude or longitude out of range");
    else if (name.isEmpty() || name.size() > kMaxNameLength)
        *problem = QStringLiteral("name empty or longer than %1").arg(kMaxNameLength);
    else if (!isKnownZone(zone))
        *problem = QStringLiteral("time zone unknown to this machine");
    else
        return City {*id, name, *latitude, *longitude, zone};
    return std::nullopt;
}

bool CityRowReader::isKnownZone(const QByteArray &name)
{
    const auto known = m_zones.constFind(name);
    if (known != m_zones.cend())
        return *known;
    // A negative answer is kept too, so an unknown name is looked up once per reader.
    return *m_zones.insert(name, zoneNamed(name).isValid());
}

} // namespace service
