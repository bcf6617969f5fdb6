#include "view/weather/ReplyDocument.h"

#include <QXmlStreamReader>

namespace weather::ReplyDocument {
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
    qsizetype length = MAX_VALUE_LENGTH;
    if (value.size() <= length)
        return value;
    if (value.at(length - 1).isHighSurrogate())
        --length;
    value.truncate(length);
    return value;
}

} // namespace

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

std::optional<QString> read(const QByteArray &body, QStringView root, const StartElement &start)
{
    if (!body.contains('<'))
        return std::nullopt;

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
                return QStringLiteral("the document declares entities");
            break;
        case QXmlStreamReader::StartElement:
            if (++depth == 1 && reader.name() != root)
                return QStringLiteral("not a %1: the root is <%2>").arg(root, reader.name());
            start(depth, reader);
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        return QStringLiteral("not well-formed: ") + reader.errorString();
    return std::nullopt;
}

} // namespace weather::ReplyDocument
