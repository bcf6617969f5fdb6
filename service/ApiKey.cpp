/*
 * Reads the API key from a named file or the environment and puts both through one check. Naming a
 * file rules the variable out, even when the file fails or its first line is blank.
 */
#include "service/ApiKey.h"

#include <QFile>
#include <QRegularExpression>

namespace service {
namespace {

constexpr qint64 kMaxKeyFileBytes = 4096;

} // namespace

std::optional<QByteArray> loadApiKey(const QString &file, QString *error)
{
    QByteArray key;
    if (!file.isEmpty()) {
        QFile keyFile(file);
        if (!keyFile.open(QIODevice::ReadOnly) || keyFile.size() > kMaxKeyFileBytes) {
            *error = QStringLiteral("cannot read the API key from %1").arg(file);
            return std::nullopt;
        }
        key = keyFile.readAll().split('\n').first().trimmed();
    } else {
        key = qgetenv("NIMBOLUX_OPENMETEO_API_KEY").trimmed();
    }
    // Zero length passes, so having no key counts as success with an empty value.
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9_-]{0,256}$"));
    if (!allowed.match(QString::fromLatin1(key)).hasMatch()) {
        *error = QStringLiteral("the API key holds characters a key cannot have");
        return std::nullopt;
    }
    return key;
}

} // namespace service
