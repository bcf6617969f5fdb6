/*
 * Flattens the nested JSON of day, event and version into one map keyed by all three. A file that
 * cannot be opened, is too large or does not hold a JSON object takes the path of a damaged one,
 * while a bad entry inside a good file is merely skipped.
 */
#include "service/LegacyUsageFile.h"

#include "service/Logging.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace service {
namespace {

constexpr qint64 kMaxFileBytes = 16 << 20;

} // namespace

std::optional<std::map<UsageStore::Key, qint64>> readLegacyUsage(
    const QString &path, const QDateTime &now)
{
    QFile file(path);
    QJsonParseError error {};
    const QJsonDocument document = file.open(QIODevice::ReadOnly) && file.size() <= kMaxFileBytes
        ? QJsonDocument::fromJson(file.readAll(), &error)
        : QJsonDocument();
    // Closed before the rename below, which some platforms refuse for an open file.
    file.close();
    if (!document.isObject()) {
        const QString aside
            = path + QStringLiteral(".damaged-") + now.toString(QStringLiteral("yyyyMMddHHmmss"));
        QFile::rename(path, aside);
        qCWarning(lcService).noquote()
            << "the usage counts in" << path << "are damaged; kept aside as" << aside;
        return std::nullopt;
    }
    std::map<UsageStore::Key, qint64> counts;
    const QJsonObject days = document.object();
    for (auto day = days.begin(); day != days.end(); ++day) {
        const QDate date = QDate::fromString(day.key(), Qt::ISODate);
        const QJsonObject events = day.value().toObject();
        // An invalid date ends this loop before its first step, so that day adds nothing.
        for (auto event = events.begin(); date.isValid() && event != events.end(); ++event) {
            const QJsonObject versions = event.value().toObject();
            for (auto version = versions.begin(); version != versions.end(); ++version) {
                // toInteger() gives 0 for text and fractions, so these are dropped along with zero
                // and negative counts.
                if (version.value().toInteger() > 0)
                    counts[{date, event.key(), version.key()}] = version.value().toInteger();
            }
        }
    }
    return counts;
}

} // namespace service
