#include "service/UsageCounter.h"

#include "service/LegacyUsageFile.h"
#include "service/Logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace service {
namespace {

constexpr auto kWriteEvery = std::chrono::seconds(1);

// Whether `path` holds the JSON of earlier versions rather than a database.
bool holdsJson(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(1) == "{";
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
    QString error;
    m_store = UsageStore::open(m_storePath, &error);
    if (!m_store && !m_storePath.isEmpty()) {
        const QString aside = m_storePath + QStringLiteral(".damaged-")
            + m_clock.now().toString(QStringLiteral("yyyyMMddHHmmss"));
        QFile::rename(m_storePath, aside);
        qCWarning(lcService).noquote() << "the usage database" << m_storePath << "is damaged ("
                                       << error << "); kept aside as" << aside;
        m_store = UsageStore::open(m_storePath, &error);
    }
    if (!m_store) {
        qCWarning(lcService).noquote() << "cannot keep the usage counts in" << m_storePath << ":"
                                       << error << "; counting in memory only";
        m_store = UsageStore::open({}, &error);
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

std::vector<UsageCounter::Row> UsageCounter::rows() const
{
    const std::lock_guard lock(m_mutex);
    write();
    return m_store->rows();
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

void UsageCounter::write() const
{
    if (m_gathered.empty())
        return;
    if (m_store->add(m_gathered, oldestKept()))
        m_gathered.clear();
}

} // namespace service
