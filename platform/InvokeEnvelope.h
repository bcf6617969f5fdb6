#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// The player's external-call format. A call with one text argument reads
// <invoke name="appInit" returntype="xml"><arguments><string>17</string></arguments></invoke>
// with no white space; an answer is one value element such as <string>17</string>.
struct InvokeEnvelope {
    QString name;
    QStringList arguments;

    QString toXml() const;
    // nullopt unless the text is an invoke element with a name.
    static std::optional<InvokeEnvelope> fromXml(const QString &xml);
};

// <string>text</string>, escaped.
QString encodeStringAnswer(const QString &text);
// The text of a <string> answer; nullopt for <null/>, other kinds, or garbage.
std::optional<QString> decodeStringAnswer(const QString &xml);

} // namespace platform
