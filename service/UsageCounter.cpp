#include "service/UsageCounter.h"

#include "service/Logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <set>

namespace service {
namespace {

constexpr qint64 kMaxStoreBytes = 16 << 20;

} // namespace

UsageCounter::UsageCounter(const platform::Clock &clock, QString storePath)
    : m_clock(clock),
      m_storePath(std::move(storePath))
{
    if (m_storePath.isEmpty())
        return;
    QDir().mkpath(QFileInfo(m_storePath).absolutePath());
    load();
}

void UsageCounter::count(const QString &event, const QString &version)
{
    const std::lock_guard lock(m_mutex);
    const QDate today = m_clock.now().date();
    ++m_counts[{today, event, versionKey(today, version)}];
    dropOldDays(today);
    if (!m_storePath.isEmpty())
        save();
}

QString UsageCounter::versionKey(const QDate &day, const QString &version) const
{
    std::set<QString> versions;
    for (auto it = m_counts.lower_bound({day, {}, {}});
         it != m_counts.end() && std::get<0>(it->first) == day; ++it)
        versions.insert(std::get<2>(it->first));
    if (versions.count(version) || static_cast<int>(versions.size()) < MAX_VERSIONS_PER_DAY)
        return version;
    return QStringLiteral("other");
}

void UsageCounter::dropOldDays(const QDate &today)
{
    const QDate oldest = today.addDays(-MAX_DAYS + 1);
    m_counts.erase(m_counts.begin(), m_counts.lower_bound({oldest, {}, {}}));
}

std::vector<UsageCounter::Row> UsageCounter::rows() const
{
    const std::lock_guard lock(m_mutex);
    std::vector<Row> rows;
    for (const auto &[key, count] : m_counts)
        rows.push_back({std::get<0>(key), std::get<1>(key), std::get<2>(key), count});
    return rows;
}

// {"2026-12-16": {"Start": {"1.7": 3}}}
void UsageCounter::save() const
{
    QJsonObject days;
    for (const auto &[key, count] : m_counts) {
        const auto &[day, event, version] = key;
        const QString dayText = day.toString(Qt::ISODate);
        QJsonObject events = days.value(dayText).toObject();
        QJsonObject versions = events.value(event).toObject();
        versions.insert(version, count);
        events.insert(event, versions);
        days.insert(dayText, events);
    }
    QSaveFile file(m_storePath);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(QJsonDocument(days).toJson(QJsonDocument::Compact)) < 0 || !file.commit())
        qCWarning(lcService).noquote()
            << "cannot save the usage counts to" << m_storePath << ":" << file.errorString();
}

void UsageCounter::load()
{
    QFile file(m_storePath);
    if (!file.exists())
        return;
    QJsonParseError error {};
    const QJsonDocument document = file.open(QIODevice::ReadOnly) && file.size() <= kMaxStoreBytes
        ? QJsonDocument::fromJson(file.readAll(), &error)
        : QJsonDocument();
    file.close();
    if (!document.isObject()) {
        const QString aside = m_storePath + QStringLiteral(".damaged-")
            + m_clock.now().toString(QStringLiteral("yyyyMMddHHmmss"));
        QFile::rename(m_storePath, aside);
        qCWarning(lcService).noquote()
            << "the usage counts in" << m_storePath << "are damaged; kept aside as" << aside;
        return;
    }
    const QJsonObject days = document.object();
    for (auto day = days.begin(); day != days.end(); ++day) {
        const QDate date = QDate::fromString(day.key(), Qt::ISODate);
        const QJsonObject events = day.value().toObject();
        for (auto event = events.begin(); date.isValid() && event != events.end(); ++event) {
            const QJsonObject versions = event.value().toObject();
            for (auto version = versions.begin(); version != versions.end(); ++version) {
                if (version.value().toInteger() > 0)
                    m_counts[{date, event.key(), version.key()}] = version.value().toInteger();
            }
        }
    }
    dropOldDays(m_clock.now().date());
}

} // namespace service
