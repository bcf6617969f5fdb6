#pragma once

#include "service/UsageStore.h"

#include "platform/Clock.h"

#include <QDate>
#include <QString>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace service {

// Daily counts of the program's usage events, per event and program version.
// Nothing else of a ping is kept: no address, no client identifier. Counts
// older than MAX_DAYS are dropped. Pings are gathered in memory and written
// to the store together at most once a second, so a crash loses at most the
// last second. While the store cannot take them (a full disk), they stay
// gathered, are counted in rows() and are written once it can. The JSON file of earlier versions
// (the store path itself, or the same name ending in ".json") is imported once. Thread-safe.
class UsageCounter {
public:
    static constexpr int MAX_DAYS = 400;
    static constexpr int MAX_VERSIONS_PER_DAY = 20; // later ones count as "other"

    using Row = UsageStore::Row;

    // `storePath` may be empty: counts then live in memory only.
    UsageCounter(const platform::Clock &clock, QString storePath);
    // Writes what is still gathered; logs what cannot be.
    ~UsageCounter();

    void count(const QString &event, const QString &version);
    // Oldest day first.
    std::vector<Row> rows() const;

private:
    void openStore();
    void importLegacy(const QString &path);
    void writeLoop();
    void write() const; // under m_mutex
    QString versionKey(const QDate &day, const QString &version);
    QDate oldestKept() const { return m_clock.now().date().addDays(-MAX_DAYS + 1); }

    const platform::Clock &m_clock;
    const QString m_storePath;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::unique_ptr<UsageStore> m_store;
    mutable std::map<UsageStore::Key, qint64> m_gathered; // not saved yet
    mutable bool m_writeFailing = false;
    QDate m_versionsDay;
    std::set<QString> m_versions; // of m_versionsDay, stored or gathered
    bool m_stopping = false;
    std::thread m_writer; // last: starts once everything above exists
};

} // namespace service
