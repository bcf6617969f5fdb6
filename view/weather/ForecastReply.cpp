#include "view/weather/ForecastReply.h"

#include <QXmlStreamReader>

namespace weather {
namespace {

QHash<QString, QString> attributesOf(const QXmlStreamReader &reader)
{
    QHash<QString, QString> attributes;
    for (const QXmlStreamAttribute &attribute : reader.attributes())
        attributes.insert(attribute.qualifiedName().toString(), attribute.value().toString());
    return attributes;
}

} // namespace

std::optional<ForecastReply> ForecastReply::parse(const QByteArray &body)
{
    ForecastReply reply;
    if (!body.contains('<'))
        return reply;

    // Decoded here, so a declared encoding cannot override UTF-8; bytes that
    // are not UTF-8 become replacement characters.
    QXmlStreamReader reader(QString::fromUtf8(body));
    reader.setNamespaceProcessing(false);
    // The reader keeps its own stack of open elements, so deep nesting costs
    // memory in proportion to the (capped) body, never call depth.
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            return std::nullopt;
        case QXmlStreamReader::StartElement:
            if (++depth == 1)
                reply.m_rootAttributes = attributesOf(reader);
            else if (depth == 2 && reply.m_periods.size() < MAX_PERIODS)
                reply.m_periods.append(Period(attributesOf(reader)));
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        return std::nullopt;
    return reply;
}

} // namespace weather
