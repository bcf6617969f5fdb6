/*
 * Writes and reads calls and string answers as XML. Writing joins text by hand and passes names
 * and values through escaped; reading uses QXmlStreamReader and gives nullopt on a parse error, so
 * a half-read envelope does not reach the caller.
 */
#include "platform/InvokeEnvelope.h"

#include <QXmlStreamReader>

namespace platform {
namespace {

// Envelopes are a few hundred characters; refuse to parse anything absurd.
constexpr qsizetype kMaxEnvelopeLength = 1 << 20;

// Markup characters, and carriage returns, which a reader would otherwise turn
// into line feeds.
QString escaped(const QString &text)
{
    // The carriage return comes second: replaced before toHtmlEscaped, its ampersand would itself
    // be escaped and the reader would get the reference as plain text.
    return text.toHtmlEscaped().replace(QLatin1Char('\r'), QLatin1String("&#13;"));
}

// Reads the text of the <string> element the reader stands on.
std::optional<QString> readString(QXmlStreamReader &reader)
{
    // A child element inside the string counts as an error, not as text to be skipped or joined.
    const QString text = reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    if (reader.hasError())
        return std::nullopt;
    return text;
}

} // namespace

QString InvokeEnvelope::toXml() const
{
    QString xml = QStringLiteral("<invoke name=\"") + escaped(name)
                  + QStringLiteral("\" returntype=\"xml\"><arguments>");
    for (const QString &argument : arguments)
        xml += encodeStringAnswer(argument);
    return xml + QStringLiteral("</arguments></invoke>");
}

std::optional<InvokeEnvelope> InvokeEnvelope::fromXml(const QString &xml)
{
    if (xml.size() > kMaxEnvelopeLength)
        return std::nullopt;
    QXmlStreamReader reader(xml);
    if (!reader.readNextStartElement() || reader.name() != u"invoke")
        return std::nullopt;
    InvokeEnvelope envelope;
    envelope.name = reader.attributes().value(QLatin1String("name")).toString();
    if (envelope.name.isEmpty())
        return std::nullopt;
    while (reader.readNextStartElement()) {
        if (reader.name() != u"arguments") {
            reader.skipCurrentElement();
            continue;
        }
        while (reader.readNextStartElement()) {
            // Arguments of other kinds are dropped without leaving a gap: string, number, string
            // yields two arguments.
            if (reader.name() != u"string") {
                reader.skipCurrentElement();
                continue;
            }
            const auto text = readString(reader);
            if (!text)
                return std::nullopt;
            envelope.arguments << *text;
        }
    }
    // readNextStartElement returns false at an end tag and on broken XML alike; only this check
    // tells a complete envelope from a truncated one.
    if (reader.hasError())
        return std::nullopt;
    return envelope;
}

QString encodeStringAnswer(const QString &text)
{
    return QStringLiteral("<string>") + escaped(text) + QStringLiteral("</string>");
}

std::optional<QString> decodeStringAnswer(const QString &xml)
{
    if (xml.size() > kMaxEnvelopeLength)
        return std::nullopt;
    QXmlStreamReader reader(xml);
    if (!reader.readNextStartElement() || reader.name() != u"string")
        return std::nullopt;
    return readString(reader);
}

} // namespace platform
