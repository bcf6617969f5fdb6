#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace service {

// The key of Open-Meteo's commercial API: the first line of `file` when one
// is named, else NIMBOLUX_OPENMETEO_API_KEY, else none (empty). Never from
// the command line, where every user of the machine could read it. Nullopt,
// with `error` set, when the file cannot be read or the key holds anything
// but letters, digits, "-" and "_"; the error never quotes the key.
std::optional<QByteArray> loadApiKey(const QString &file, QString *error);

} // namespace service
