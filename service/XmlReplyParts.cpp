/*
 * Gives replies a common XML frame and common attributes saying where the data came from.
 */
#include "service/XmlReplyParts.h"

namespace service {

QByteArray xmlDocument(const QString &root, const std::function<void(QXmlStreamWriter &)> &write)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(root);
    // The callback runs while the root is open and must close each element it starts, or the end
    // tag below would close the wrong one.
    write(writer);
    writer.writeEndElement();
    writer.writeEndDocument();
    return xml;
}

void writeOriginAttributes(
    QXmlStreamWriter &writer, bool recorded, const QDateTime &fetched, bool stale)
{
    writer.writeAttribute(
        QStringLiteral("source"), recorded ? QStringLiteral("recorded") : QStringLiteral("live"));
    // Converted to UTC first, because the Z is literal text.
    if (fetched.isValid())
        writer.writeAttribute(QStringLiteral("fetched"),
            fetched.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'")));
    if (stale)
        writer.writeAttribute(QStringLiteral("stale"), QStringLiteral("1"));
}

} // namespace service
