#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

class QXmlStreamReader;

namespace weather {

// The careful reading every reply of the service gets: UTF-8 whatever the
// document declares, no entities, one root element of the expected name.
// Values are cut to MAX_VALUE_LENGTH and stripped of directional formatting
// characters (embeddings, overrides, isolates), so that no text of a reply
// can reorder the text it is shown with.
namespace ReplyDocument {

constexpr qsizetype MAX_VALUE_LENGTH = 256;

// Called at every start tag; depth 1 is the root.
using StartElement = std::function<void(int depth, const QXmlStreamReader &reader)>;

// Reads `body`; the reason it was refused, or nullopt when it was read. A
// body with no markup at all is a document without elements.
std::optional<QString> read(const QByteArray &body, QStringView root, const StartElement &start);

// The attributes of the element at the reader, cut and cleaned.
QHash<QString, QString> attributesOf(const QXmlStreamReader &reader);

} // namespace ReplyDocument

} // namespace weather
