#include "view/weather/ForecastReply.h"

#include <QXmlStreamReader>

namespace weather {
namespace {

// Embeddings, overrides and their end (U+202A to U+202E), and isolates and
// their end (U+2066 to U+2069).
bool isDirectionalFormatting(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

// At most MAX_VALUE_LENGTH units, never splitting a surrogate pair.
QString cut(QString value)
{
    qsizetype length = ForecastReply::MAX_VALUE_LENGTH;
    if (value.size() <= length)
        return value;
    if (value.at(length - 1).isHighSurrogate())
        --length;
    value.truncate(length);
    return value;
}

QHash<QString, QString> attributesOf(const QXmlStreamReader &reader)
{
    QHash<QString, QString> attributes;
    for (const QXmlStreamAttribute &attribute : reader.attributes()) {
        QString value = cut(attribute.value().toString());
        value.removeIf(isDirectionalFormatting);
        attributes.insert(attribute.qualifiedName().toString(), value);
    }
    return attributes;
}

std::optional<ForecastReply> refused(QString *refusal, const QString &reason)
{
    if (refusal)
        *refusal = reason;
    return std::nullopt;
}

} // namespace

std::optional<ForecastReply> ForecastReply::parse(const QByteArray &body, QString *refusal)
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
            if (!reader.entityDeclarations().isEmpty())
                return refused(refusal, QStringLiteral("the document declares entities"));
            break;
        case QXmlStreamReader::StartElement:
            if (++depth == 1) {
                if (reader.name() != u"forecast")
                    return refused(refusal,
                        QStringLiteral("not a forecast: the root is <%1>").arg(reader.name()));
                reply.m_rootAttributes = attributesOf(reader);
            } else if (depth == 2 && reply.m_periods.size() < MAX_PERIODS) {
                reply.m_periods.append(Period(attributesOf(reader)));
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        return refused(refusal, QStringLiteral("not well-formed: ") + reader.errorString());
    return reply;
}

} // namespace weather
