/*
 * Writes the root's attributes and then one childless element per period, in the order the reply
 * holds them. Numbers are formatted without regard to the locale.
 */
#include "service/ReplyXmlWriter.h"

#include "service/XmlReplyParts.h"

namespace service {

QByteArray writeReplyXml(const ForecastReply &reply)
{
    // The attributes must all be written before the first period, since the writer attaches an
    // attribute to the element opened last.
    return xmlDocument(QStringLiteral("forecast"), [&](QXmlStreamWriter &writer) {
        writer.writeAttribute(QStringLiteral("ver"), reply.version);
        writer.writeAttribute(QStringLiteral("city"), reply.cityName);
        writeOriginAttributes(writer, reply.recorded, reply.fetched, reply.stale);
        for (const ReplyPeriod &period : reply.periods) {
            // Takes the attributes that follow, until the next element begins, and needs no
            // closing call.
            writer.writeEmptyElement(QStringLiteral("period"));
            writer.writeAttribute(QStringLiteral("icon"), period.icon);
            writer.writeAttribute(QStringLiteral("temp"), QString::number(period.temperature));
            writer.writeAttribute(QStringLiteral("desc"), period.description);
            // No zone is written, because this is the city's wall-clock time; Qt::ISODate would
            // add a Z to a time held as UTC.
            writer.writeAttribute(QStringLiteral("date"),
                period.time.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")));
            writer.writeAttribute(QStringLiteral("wind_speed"), QString::number(period.windSpeed));
            writer.writeAttribute(QStringLiteral("humidity"), QString::number(period.humidity));
            writer.writeAttribute(QStringLiteral("pressure"), QString::number(period.pressure));
            // An unknown value leaves its attribute out, so a reader can tell it from a known 0.
            if (period.precipitationChance)
                writer.writeAttribute(
                    QStringLiteral("precip_chance"), QString::number(*period.precipitationChance));
            // One decimal is always written: 2 goes out as 2.0.
            if (period.precipitation)
                writer.writeAttribute(
                    QStringLiteral("precip"), QString::number(*period.precipitation, 'f', 1));
        }
    });
}

} // namespace service
