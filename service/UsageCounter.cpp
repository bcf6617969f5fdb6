#include "service/UsageCounter.h"

#include "service/LegacyUsageFile.h"
#include "service/Logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace service {
namespace {

constexpr auto kWriteEvery = std::chrono::seconds(1);

// Whether `path` holds the JSON of earlier versions rather than a database.
bool holdsJson(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(1) == "{";
}

// Moves a damaged database aside, with its write-ahead log that holds part of
// it: a log left behind would be read into the new database.
QString setAside(const QString &path, const QDateTime &now)
{
    const QString aside
        = path + QStringLiteral(".damaged-") + now.toString(QStringLiteral("yyyyMMddHHmmss"));
    QFile::rename(path, aside);
    for (const QString &suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::rename(path + suffix, aside + suffix);
    return aside;
}

} // namespace

UsageCounter::UsageCounter(const platform::Clock &clock, QString storePath)
    : m_clock(clock),
      m_storePath(std::move(storePath))
{
    openStore();
    m_writer = std::thread([this] { writeLoop(); });
}

UsageCounter::~UsageCounter()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_writer.join();
    write();
    qint64 lost = 0;
    for (const auto &[key, count] : m_gathered)
        lost += count;
    if (lost > 0)
        qCCritical(lcService) << lost << "usage pings could not be saved and are lost";
}

void UsageCounter::openStore()
{
    QString legacyAside;
    if (!m_storePath.isEmpty()) {
        QDir().mkpath(QFileInfo(m_storePath).absolutePath());
        legacyAside = m_storePath + QStringLiteral(".old.json");
        if (holdsJson(m_storePath))
            QFile::rename(m_storePath, legacyAside);
    }
    UsageStore::Failure failure;
    m_store = UsageStore::open(m_storePath, &failure);
    if (!m_store && !m_storePath.isEmpty() && failure.damaged()) {
        const QString aside = setAside(m_storePath, m_clock.now());
        qCWarning(lcService).noquote()
            << QStringLiteral("the usage database %1 is damaged (%2); kept aside as %3")
                   .arg(m_storePath, failure.describe(), aside);
        m_store = UsageStore::open(m_storePath, &failure);
    }
    if (!m_store) {
        qCWarning(lcService).noquote() << "cannot keep the usage counts in" << m_storePath << ":"
                                       << failure.describe() << "; counting in memory only";
        m_store = UsageStore::open({}, &failure);
        return;
    }
    if (m_storePath.isEmpty())
        return;
    const QFileInfo store(m_storePath);
    const QString sibling
        = store.absoluteDir().filePath(store.completeBaseName() + QStringLiteral(".json"));
    for (const QString &legacy : {sibling, legacyAside})
        if (QFileInfo(legacy) != store && QFile::exists(legacy))
            importLegacy(legacy);
}

// Imports once, in one transaction with the mark that says so; the file is
// then renamed, so that it is neither read again nor lost.
void UsageCounter::importLegacy(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    if (!m_store->imported(name)) {
        const auto counts = readLegacyUsage(path, m_clock.now());
        if (!counts || !m_store->addImport(name, *counts, oldestKept()))
            return;
        qCInfo(lcService).noquote() << "usage counts imported from" << path;
    }
    QFile::rename(path, path + QStringLiteral(".imported"));
}

void UsageCounter::count(const QString &event, const QString &version)
{
    const std::lock_guard lock(m_mutex);
    const QDate today = m_clock.now().date();
    if (m_gathered.empty())
        m_wake.notify_one();
    ++m_gathered[{today, event, versionKey(today, version)}];
}

QString UsageCounter::versionKey(const QDate &day, const QString &version)
{
    if (day != m_versionsDay) {
        m_versionsDay = day;
        m_versions = m_store->versionsOf(day);
    }
    if (m_versions.count(version) || static_cast<int>(m_versions.size()) < MAX_VERSIONS_PER_DAY) {
        m_versions.insert(version);
        return version;
    }
    return QStringLiteral("other");
}

// The saved counts and those still waiting to be saved.
std::vector<UsageCounter::Row> UsageCounter::rows() const
{
    const std::lock_guard lock(m_mutex);
    write();
    std::map<UsageStore::Key, qint64> counts = m_gathered;
    for (const Row &row : m_store->rows())
        counts[{row.day, row.event, row.version}] += row.count;
    std::vector<Row> rows;
    for (const auto &[key, count] : counts)
        rows.push_back({std::get<0>(key), std::get<1>(key), std::get<2>(key), count});
    return rows;
}

// Sleeps until a ping comes, gathers a second's more, writes them together.
void UsageCounter::writeLoop()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_gathered.empty(); });
        if (m_wake.wait_for(lock, kWriteEvery, [this] { return m_stopping; }))
            return;
        write();
    }
}

// A failed write keeps the counts gathered for the next one; the failure is
// logged once, and so is the write that succeeds after it.
void UsageCounter::write() const
{
    if (m_gathered.empty())
        return;
    if (m_store->add(m_gathered, oldestKept())) {
        m_gathered.clear();
        if (std::exchange(m_writeFailing, false))
            qCInfo(lcService) << "the usage counts are saved again";
        return;
    }
    if (!std::exchange(m_writeFailing, true))
        qCWarning(lcService).noquote()
            << QStringLiteral("cannot save the usage counts (%1); they are kept in memory and "
                              "saved once the database takes them")
                   .arg(m_store->lastFailure().describe());
}

} // namespace service
