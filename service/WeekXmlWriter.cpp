/*
 * Turns a week reply into XML, one empty element per day and per hour with all values as
 * attributes. The root's own attributes are written first, because the stream writer accepts none
 * once a child has begun. Days get whole temperatures and wind speeds, hours get one decimal.
 */
#include "service/WeekXmlWriter.h"

#include "service/WmoCondition.h"
#include "service/XmlReplyParts.h"

#include <cmath>

namespace service {
namespace {

// The quoted T is literal text; no offset is written, since these are the city's own clock times.
const QString kWallTime = QStringLiteral("yyyy-MM-dd'T'HH:mm:ss");

// Halves round away from zero, so -2.5 gives -3. Going through an integer also means -0.4 gives 0
// without a sign.
QString whole(double value)
{
    return QString::number(std::lround(value));
}

// One decimal, and never "-0.0".
QString tenths(double value)
{
    // For -0.04 the rounding gives negative zero, which compares equal to 0 and is replaced by
    // plain 0.0; without that the text would carry a minus sign.
    const double rounded = std::round(value * 10) / 10;
    return QString::number(rounded == 0 ? 0.0 : rounded, 'f', 1);
}

// A code missing from the table writes neither attribute, so icon and desc appear together or not
// at all.
void writeCondition(QXmlStreamWriter &writer, int code, bool isDay)
{
    if (const std::optional<Condition> condition = conditionForWmoCode(code)) {
        writer.writeAttribute(QStringLiteral("icon"), condition->icon(isDay));
        writer.writeAttribute(QStringLiteral("desc"), condition->description);
    }
}

// A present zero is still written; only an absent value drops its attribute.
void writePrecipitation(
    QXmlStreamWriter &writer, const std::optional<int> &chance, const std::optional<double> &amount)
{
    if (chance)
        writer.writeAttribute(QStringLiteral("precip_chance"), QString::number(*chance));
    if (amount)
        writer.writeAttribute(QStringLiteral("precip"), tenths(*amount));
}

void writeWallTime(QXmlStreamWriter &writer, const QString &name, const QDateTime &time)
{
    if (time.isValid())
        writer.writeAttribute(name, time.toString(kWallTime));
}

void writeDay(QXmlStreamWriter &writer, const DailySample &day)
{
    // An empty element stays open for attributes until the next element begins, so everything
    // below must come before another element is started.
    writer.writeEmptyElement(QStringLiteral("day"));
    writer.writeAttribute(QStringLiteral("date"), day.date.toString(Qt::ISODate));
    // A day summary has no night, so it takes the daytime icon.
    if (day.weatherCode)
        writeCondition(writer, *day.weatherCode, true);
    writer.writeAttribute(QStringLiteral("temp_max"), whole(day.temperatureMax));
    writer.writeAttribute(QStringLiteral("temp_min"), whole(day.temperatureMin));
    writePrecipitation(writer, day.precipitationChance, day.precipitation);
    if (day.windSpeed)
        writer.writeAttribute(QStringLiteral("wind_speed"), whole(*day.windSpeed));
    if (day.windDirection)
        writer.writeAttribute(QStringLiteral("wind_dir"), QString::number(*day.windDirection));
    writeWallTime(writer, QStringLiteral("sunrise"), day.sunrise);
    writeWallTime(writer, QStringLiteral("sunset"), day.sunset);
}

void writeHour(QXmlStreamWriter &writer, const WeatherSample &hour)
{
    writer.writeEmptyElement(QStringLiteral("hour"));
    writeWallTime(writer, QStringLiteral("time"), hour.time);
    writeCondition(writer, hour.weatherCode, hour.isDay);
    writer.writeAttribute(QStringLiteral("temp"), tenths(hour.temperature));
    writePrecipitation(writer, hour.precipitationChance, hour.precipitation);
    writer.writeAttribute(QStringLiteral("wind_speed"), tenths(hour.windSpeed));
}

} // namespace

QByteArray writeWeekXml(const WeekReply &reply)
{
    return xmlDocument(QStringLiteral("week"), [&](QXmlStreamWriter &writer) {
        writer.writeAttribute(QStringLiteral("city"), reply.cityName);
        writeOriginAttributes(writer, reply.recorded, reply.fetched, reply.stale);
        writeWallTime(writer, QStringLiteral("now"), reply.now);
        for (const DailySample &day : reply.days)
            writeDay(writer, day);
        for (const WeatherSample &hour : reply.hours)
            writeHour(writer, hour);
    });
}

} // namespace service
